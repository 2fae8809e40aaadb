# The texts the String to Date and String to Numeric conversions read out of the cases.
vx_fuzzer(data_text_conversion ${CMAKE_CURRENT_SOURCE_DIR}/data_text_conversion.cpp LINK vx_data)
set_target_properties(fuzz_data_text_conversion PROPERTIES AUTOMOC OFF)
