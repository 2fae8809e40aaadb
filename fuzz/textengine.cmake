# Text engine: the language detector's profile reader. The engine library exports only its entry
# points, so the target builds the reader's sources itself.
vx_fuzzer(language_profile textengine_language_profile.cpp LINK PkgConfig::ICU)
target_sources(fuzz_language_profile PRIVATE ${CMAKE_SOURCE_DIR}/src/textengine/LanguageDetector.cpp
    ${CMAKE_SOURCE_DIR}/src/textengine/Utf8.cpp)
target_include_directories(fuzz_language_profile PRIVATE ${CMAKE_SOURCE_DIR}/src)
# Text engine: the fast scanner against the plain reference scanner over the same bytes.
vx_fuzzer(scanner textengine_scanner.cpp LINK PkgConfig::ICU)
target_sources(fuzz_scanner PRIVATE ${CMAKE_SOURCE_DIR}/src/textengine/TextScanner.cpp
    ${CMAKE_SOURCE_DIR}/src/textengine/Utf8.cpp)
target_include_directories(fuzz_scanner PRIVATE ${CMAKE_SOURCE_DIR}/src)
# Text engine: documents read through the scan, look-up, matcher, rules and token stream.
vx_fuzzer(document_pass textengine_document_pass.cpp LINK vx_textengine)
