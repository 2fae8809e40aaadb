# Rich text: the RTF readers (plain-text converter, document reader with bookmarks, code filter).
vx_fuzzer(richtext ${CMAKE_CURRENT_LIST_DIR}/common_richtext.cpp LINK vx_common)
# No Qt meta-objects here; without moc there is no fuzz_richtext_autogen folder beside the binary for
# scripts/fuzz.sh to mistake for a fuzzer.
set_target_properties(fuzz_richtext PROPERTIES AUTOMOC OFF)
