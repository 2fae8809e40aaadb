# Files read by the import: ".xlsx" workbooks (own reader) and delimited text files.
vx_fuzzer(import_xlsx_reader ${CMAKE_CURRENT_SOURCE_DIR}/import_xlsx_reader.cpp LINK vx_import)
vx_fuzzer(import_delimited_text ${CMAKE_CURRENT_SOURCE_DIR}/import_delimited_text.cpp LINK vx_import)
# Dictionary tables imported into the categorization dictionary (delimited text, flat XML tables).
vx_fuzzer(import_dictionary_table ${CMAKE_CURRENT_SOURCE_DIR}/import_dictionary_table.cpp LINK vx_import)
# SPSS data files (.sav through libreadstat).
vx_fuzzer(import_spss_reader ${CMAKE_CURRENT_SOURCE_DIR}/import_spss_reader.cpp LINK vx_import)
# Documents read as the texts of document variables (docx, odt, pptx, epub, HTML, text, RTF).
vx_fuzzer(import_document_data ${CMAKE_CURRENT_SOURCE_DIR}/import_document_data.cpp LINK vx_import Qt6::Widgets)
# XPS documents (zip packages of fixed pages).
vx_fuzzer(import_xps_reader ${CMAKE_CURRENT_SOURCE_DIR}/import_xps_reader.cpp LINK vx_import)
# News feeds (RSS 2.0, RSS 1.0, Atom).
vx_fuzzer(import_rss_feed ${CMAKE_CURRENT_SOURCE_DIR}/import_rss_feed.cpp LINK vx_import)
# Mail boxes: the split of an mbox into messages, and one message read by the MIME library.
vx_fuzzer(import_mbox_splitter ${CMAKE_CURRENT_SOURCE_DIR}/import_mbox_splitter.cpp LINK vx_import)
vx_fuzzer(import_mail_message ${CMAKE_CURRENT_SOURCE_DIR}/import_mail_message.cpp LINK vx_import)
# Web pages saved whole (.mht, .mhtml): the MIME message, its HTML part and the bounded HTML reading.
vx_fuzzer(import_web_page ${CMAKE_CURRENT_SOURCE_DIR}/import_web_page.cpp LINK vx_import Qt6::Widgets)
# RIS reference files and Triple-S survey definitions with their data files.
vx_fuzzer(import_ris_file ${CMAKE_CURRENT_SOURCE_DIR}/import_ris_file.cpp LINK vx_import)
vx_fuzzer(import_triple_s ${CMAKE_CURRENT_SOURCE_DIR}/import_triple_s.cpp LINK vx_import)
# Access tables as mdbtools describes and exports them.
vx_fuzzer(import_access_table ${CMAKE_CURRENT_SOURCE_DIR}/import_access_table.cpp LINK vx_import)
# Reference libraries: MyISAM table definitions and dynamic-row data files, groups of the miscellany table.
vx_fuzzer(import_myisam_tables ${CMAKE_CURRENT_SOURCE_DIR}/import_myisam_tables.cpp LINK vx_import)
# Outlook storage files through libpff: the folder tree and the messages of every folder.
vx_fuzzer(import_pst_file ${CMAKE_CURRENT_SOURCE_DIR}/import_pst_file.cpp LINK vx_import)
# The file-level entry points of the import, each given its input as a file with the extension it goes
# by: documents, ".xlsx" workbooks, SPSS data files, mbox mail boxes, dictionary source tables.
vx_fuzzer(import_document_file ${CMAKE_CURRENT_SOURCE_DIR}/import_document_file.cpp LINK vx_import Qt6::Widgets)
vx_fuzzer(import_xlsx_file ${CMAKE_CURRENT_SOURCE_DIR}/import_xlsx_file.cpp LINK vx_import)
vx_fuzzer(import_spss_file ${CMAKE_CURRENT_SOURCE_DIR}/import_spss_file.cpp LINK vx_import)
vx_fuzzer(import_mbox_file ${CMAKE_CURRENT_SOURCE_DIR}/import_mbox_file.cpp LINK vx_import Qt6::Widgets)
vx_fuzzer(import_dictionary_source ${CMAKE_CURRENT_SOURCE_DIR}/import_dictionary_source.cpp LINK vx_import)
# What the converters of older document files give back (wvHtml, catppt, wpd2html, LibreOffice).
vx_fuzzer(import_old_format_output ${CMAKE_CURRENT_SOURCE_DIR}/import_old_format_output.cpp LINK vx_import Qt6::Widgets)
# SQLite databases opened for a query import.
vx_fuzzer(import_query_database ${CMAKE_CURRENT_SOURCE_DIR}/import_query_database.cpp LINK vx_import)
# The PDF helper's reading of a PDF through libpoppler-cpp (the helper's own source, without its main).
pkg_check_modules(VX_FUZZ_POPPLER_CPP REQUIRED IMPORTED_TARGET poppler-cpp)
vx_fuzzer(import_pdf_helper ${CMAKE_CURRENT_SOURCE_DIR}/import_pdf_helper.cpp
    LINK vx_common PkgConfig::VX_FUZZ_POPPLER_CPP Qt6::Widgets)
target_sources(fuzz_import_pdf_helper PRIVATE ${CMAKE_SOURCE_DIR}/src/import/pdfhelper/PdfReading.cpp)
# The properties of pictures (exiv2) and of Word and OpenDocument files.
vx_fuzzer(import_file_properties ${CMAKE_CURRENT_SOURCE_DIR}/import_file_properties.cpp LINK vx_import Qt6::Widgets)
