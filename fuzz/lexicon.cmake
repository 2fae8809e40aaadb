# Readers of the lexical database "Lexd.LX3": the record decoder, the token table and the database file.
vx_fuzzer(extraction_lexicon ${CMAKE_CURRENT_SOURCE_DIR}/extraction_lexicon.cpp LINK vx_extraction)
