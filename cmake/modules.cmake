# How the framework is built, and how a filter becomes a module.

set(ARTWORK_DIR ${PROJECT_BINARY_DIR}/artwork)
set(ARTWORK ${ARTWORK_DIR}/banner.bmp ${ARTWORK_DIR}/preview.cur)
file(MAKE_DIRECTORY ${ARTWORK_DIR})
add_custom_command(OUTPUT ${ARTWORK}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/resources/draw_artwork.py ${ARTWORK_DIR}
    DEPENDS resources/draw_artwork.py VERBATIM)
add_custom_target(artwork DEPENDS ${ARTWORK})

# Compiles a resource script into the target. The script finds the artwork and the given files by name.
function(vardolix_resources target script)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.o)
    add_custom_command(OUTPUT ${object}
        COMMAND ${CMAKE_RC_COMPILER} -I ${PROJECT_SOURCE_DIR} -I ${ARTWORK_DIR} -I ${CMAKE_CURRENT_BINARY_DIR}
                ${script} ${object}
        DEPENDS ${script} ${PROJECT_SOURCE_DIR}/resources/shared.rc ${PROJECT_SOURCE_DIR}/resources/ids.h
                artwork ${ARTWORK} ${ARGN}
        VERBATIM)
    target_sources(${target} PRIVATE ${object})
endfunction()

file(GLOB FRAMEWORK_SOURCES CONFIGURE_DEPENDS
    host/*.cpp engine/*.cpp controls/*.cpp dialog/*.cpp filters/shared/*.cpp)
list(FILTER FRAMEWORK_SOURCES EXCLUDE REGEX "/variant_[a-z]+\\.cpp$")
if(NOT VARDOLIX_CPU STREQUAL i686)
    list(TRANSFORM FRAMEWORK_SOURCES REPLACE "/host/guard\\.cpp$" "/tools/bench/no_guard.cpp")
endif()

set(PRODUCT_OPTIONS -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables
    -ffunction-sections)

# A static library, so that a module takes only the files that it reaches.
function(vardolix_framework name)
    add_library(${name} STATIC ${FRAMEWORK_SOURCES})
    target_compile_options(${name} PRIVATE ${PRODUCT_OPTIONS} PUBLIC ${ARGN})
    target_link_libraries(${name} PUBLIC comctl32)
    foreach(build full lean)
        add_library(${name}_${build} OBJECT dialog/variant_${build}.cpp)
        target_compile_options(${name}_${build} PRIVATE ${PRODUCT_OPTIONS})
        target_link_libraries(${name}_${build} PUBLIC ${name})
    endforeach()
endfunction()

vardolix_framework(framework)

# For the tests: undefined behaviour becomes an illegal instruction.
vardolix_framework(checked -fsanitize=undefined,float-cast-overflow -fsanitize-undefined-trap-on-error)
set_target_properties(checked checked_full checked_lean PROPERTIES
    EXCLUDE_FROM_ALL ON EXPORT_COMPILE_COMMANDS OFF)

function(vardolix_module target name framework build folder)
    string(TOLOWER "${name}.cpp" source)
    string(TOLOWER "${framework}_${build}" variant)
    add_library(${target} MODULE ${source} ${PROJECT_SOURCE_DIR}/host/module.def)
    target_compile_options(${target} PRIVATE ${PRODUCT_OPTIONS})
    target_link_libraries(${target} PRIVATE ${variant})
    target_link_options(${target} PRIVATE -s -Wl,--gc-sections,--dynamicbase,--nxcompat,--no-insert-timestamp)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${name} PREFIX "" SUFFIX .8bf LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
    vardolix_resources(${target} ${PROJECT_SOURCE_DIR}/resources/module.rc pipl.bin aete.bin)
endfunction()

add_custom_target(modules)
add_custom_target(checked_modules)

# vardolix_filter(<Name> FULL|LEAN [MODES <image modes>] [ENABLE <expression>])
# Without the options the editor offers the filter for RGB images of 8 and 16 bits.
function(vardolix_filter name build)
    cmake_parse_arguments(FILTER "" ENABLE MODES ${ARGN})
    if(NOT FILTER_MODES)
        set(FILTER_MODES RGB)
    endif()
    if(NOT FILTER_ENABLE)
        set(FILTER_ENABLE "in (PSHOP_ImageMode, RGBMode, RGB48Mode)")
    endif()

    set(describe ${PROJECT_SOURCE_DIR}/resources/describe_module.py)
    add_custom_command(OUTPUT pipl.bin aete.bin
        COMMAND python3 ${describe} ${name} ${build} . --modes ${FILTER_MODES} --enable ${FILTER_ENABLE}
        DEPENDS ${describe} VERBATIM)

    vardolix_module(${name} ${name} framework ${build} dist)
    add_dependencies(modules ${name})

    vardolix_module(${name}_checked ${name} checked ${build} checked)
    set_target_properties(${name}_checked PROPERTIES EXCLUDE_FROM_ALL ON EXPORT_COMPILE_COMMANDS OFF)
    add_dependencies(${name}_checked ${name})
    add_dependencies(checked_modules ${name}_checked)
endfunction()
