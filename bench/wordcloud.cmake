# Word cloud: laying out the 50 words a frequency chart shows in an 800 x 600 cloud (coverage lowering
# included; the aim is under 200 ms), and the rescale a resize does instead of a new layout.
if(TARGET vx_common_ui)
    vx_benchmark(wordcloud ${CMAKE_CURRENT_SOURCE_DIR}/wordcloud.cpp LINK vx_common_ui)
endif()
