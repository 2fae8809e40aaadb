# Dictionary side of the engine: categorization dictionaries (".cat" lines) through the compiler,
# and preprocessing routine files.
vx_fuzzer(dictionary_compile ${CMAKE_CURRENT_SOURCE_DIR}/engine_dictionary_compile.cpp LINK vx_engine)
vx_fuzzer(routine_file ${CMAKE_CURRENT_SOURCE_DIR}/engine_routine_file.cpp LINK vx_engine)
# The exported functions of a user library, read from its ELF dynamic symbol table.
vx_fuzzer(elf_symbols ${CMAKE_CURRENT_SOURCE_DIR}/engine_elf_symbols.cpp LINK vx_engine)
# A routine file opened from its file, as the program opens it.
vx_fuzzer(routine_load ${CMAKE_CURRENT_SOURCE_DIR}/engine_routine_load.cpp LINK vx_engine)
