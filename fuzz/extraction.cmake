# Readers of the phrase work files "Hits.pos" and "Hits.sec" and the overlap search over them.
vx_fuzzer(extraction_phrase_files ${CMAKE_CURRENT_SOURCE_DIR}/extraction_phrase_files.cpp LINK vx_extraction)
# The "English.Ths" reader: the open (banner, signature, index) and look-ups over any bytes.
vx_fuzzer(extraction_thesaurus ${CMAKE_CURRENT_SOURCE_DIR}/extraction_thesaurus.cpp LINK vx_extraction)
