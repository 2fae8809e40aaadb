# Keyword retrieval: the codebook of a project options file (shared with the sibling qualitative program),
# read, extended with a code and read again.
vx_fuzzer(codebook ${CMAKE_CURRENT_LIST_DIR}/kwic_codebook.cpp LINK vx_kwic)
set_target_properties(fuzz_codebook PROPERTIES AUTOMOC OFF)
