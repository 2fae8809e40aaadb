# Data window: the spell checker's file of the user's own words.
vx_fuzzer(data_window_user_words ${CMAKE_CURRENT_SOURCE_DIR}/data_window_user_words.cpp LINK vx_data vx_data_spell)
