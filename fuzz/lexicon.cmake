# Readers of the lexical database "Lexd.LX3": the record decoder, the token table and the database file.
vx_fuzzer(extraction_lexicon ${CMAKE_CURRENT_SOURCE_DIR}/extraction_lexicon.cpp LINK vx_extraction)
# The files of a thesaurus package ".wth" (inflections, synonym index, synonym data).
vx_fuzzer(extraction_thesaurus_package ${CMAKE_CURRENT_SOURCE_DIR}/extraction_thesaurus_package.cpp LINK vx_extraction)
# The Hunspell dictionary written out (affix rules applied to the word list) and the look-up by beginning.
vx_fuzzer(extraction_affixes ${CMAKE_CURRENT_SOURCE_DIR}/extraction_affixes.cpp LINK vx_extraction)
