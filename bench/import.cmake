# Importing a large workbook into a project table.
vx_benchmark(import_xlsx ${CMAKE_CURRENT_SOURCE_DIR}/import_xlsx.cpp LINK vx_import)
# Importing a generated mail box into a project table (MB per second, peak memory).
vx_benchmark(import_mbox ${CMAKE_CURRENT_SOURCE_DIR}/import_mbox.cpp LINK vx_import Qt6::Gui)
# 300 mixed documents into a document-list project (seconds) and a 200-page PDF's text (pages per second).
vx_benchmark(import_documents ${CMAKE_CURRENT_SOURCE_DIR}/import_documents.cpp LINK vx_import Qt6::Gui)
