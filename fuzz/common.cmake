# Readers of outside files in the shared routines: settings and options files, text lists.
vx_fuzzer(ini ${CMAKE_CURRENT_SOURCE_DIR}/common_ini.cpp LINK vx_common)
vx_fuzzer(stringlist ${CMAKE_CURRENT_SOURCE_DIR}/common_stringlist.cpp LINK vx_common)
vx_fuzzer(ui_texts ${CMAKE_CURRENT_SOURCE_DIR}/common_ui_texts.cpp LINK vx_common)
vx_fuzzer(bounded_text ${CMAKE_CURRENT_SOURCE_DIR}/common_bounded_text.cpp LINK vx_common)
