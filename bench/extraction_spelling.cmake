# The misspelling search: 10,000 unknown words scored against 5,000 dictionary items (the checker's
# suggestions left out), which must take well under 2 s.
vx_benchmark(extraction_spelling extraction_spelling.cpp LINK vx_extraction)
