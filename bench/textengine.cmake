# Benchmarks of the text engine through the program's binding.
vx_benchmark(textengine ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp LINK vx_engine)
add_dependencies(bench_textengine ZV_Common)
# The driver of engine_vs_sklearn.sh: runs one corpus file through the engine and prints its speed.
add_executable(engine_driver ${CMAKE_CURRENT_LIST_DIR}/EngineDriver.cpp)
target_link_libraries(engine_driver PRIVATE vx_engine)
add_dependencies(engine_driver ZV_Common)
# The plain word counter engine_vs_sklearn.sh sets the engine's one-thread speed against.
add_executable(reference_counter ${CMAKE_CURRENT_LIST_DIR}/ReferenceCounter.cpp)
target_link_libraries(reference_counter PRIVATE PkgConfig::ICU)
target_include_directories(reference_counter PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(reference_counter PROPERTIES AUTOMOC OFF)
# The engine's matrix factorisation against scikit-learn's NMF on the same 2,000 x 1,000 matrix.
vx_benchmark(textengine_nnmf ${CMAKE_CURRENT_LIST_DIR}/TextengineNnmf.cpp LINK vx_engine)
add_dependencies(bench_textengine_nnmf ZV_Common)
# The driver of phrases_vs_sklearn.sh: the phrase extractor over the sample's documents.
add_executable(phrase_driver ${CMAKE_CURRENT_LIST_DIR}/PhraseDriver.cpp)
target_link_libraries(phrase_driver PRIVATE vx_textengine)
set_target_properties(phrase_driver PROPERTIES AUTOMOC OFF)
