# The web build's program: sinkhole-derby.html (the page of web/shell.html), .js, .wasm and .data (the
# shipped data at /data and the interface fonts at their Debian paths, loaded before main()).
set(SD_WEB_FONTS
    /usr/share/fonts/opentype/dosis/Dosis-SemiBold.otf /usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf)

function(sd_web_page target)
    set(page ${PROJECT_SOURCE_DIR}/web/shell.html)
    set(persist ${PROJECT_SOURCE_DIR}/web/persist.js)
    set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data")
    foreach(font ${SD_WEB_FONTS})
        list(APPEND preload "SHELL:--preload-file ${font}@${font}")
    endforeach()
    set_target_properties(${target} PROPERTIES SUFFIX .html)
    target_link_options(${target} PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1 -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
        -sEXPORTED_RUNTIME_METHODS=ccall -sFORCE_FILESYSTEM=1 -lidbfs.js
        "SHELL:--shell-file ${page}" "SHELL:--pre-js ${persist}" ${preload})
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page} ${persist} ${data_files})
endfunction()
