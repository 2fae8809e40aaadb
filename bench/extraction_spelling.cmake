# The misspelling search: 10,000 unknown words scored against 5,000 dictionary items (the checker's
# suggestions left out), which must take well under 2 s.
vx_benchmark(extraction_spelling extraction_spelling.cpp LINK vx_extraction)
# The driver of misspellings_vs_hunspell.sh: the whole search, Hunspell's suggestions included, over the
# sample's unknown words on one thread and on all cores.
add_executable(misspelling_driver ${CMAKE_CURRENT_LIST_DIR}/MisspellingDriver.cpp)
set_target_properties(misspelling_driver PROPERTIES AUTOMOC OFF)
target_link_libraries(misspelling_driver PRIVATE vx_extraction vx_data_spell)
