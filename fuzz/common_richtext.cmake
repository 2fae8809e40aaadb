# Rich text: the RTF readers (plain-text converter, document reader with bookmarks, code filter).
vx_fuzzer(richtext ${CMAKE_CURRENT_LIST_DIR}/common_richtext.cpp LINK vx_common)
