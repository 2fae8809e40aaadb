<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>vx::main</name>
    <message>
        <source>Verbarix is already running!</source>
        <translation>¡Verbarix ya se está ejecutando!</translation>
    </message>
</context>
</TS>
