<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>vx::main</name>
    <message>
        <source>Verbarix is already running!</source>
        <translation>Verbarix est déjà en cours d'exécution !</translation>
    </message>
</context>
</TS>
