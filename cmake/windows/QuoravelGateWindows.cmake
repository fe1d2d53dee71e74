# Windows-only build settings: the image and compression libraries the framework's Windows
# build links statically, and the resources embedded in the deliverables.

set(QG_WINDOWS_DIR "${CMAKE_CURRENT_LIST_DIR}")

find_library(QG_WINDOWS_PNG_LIBRARY NAMES libpng16.a png16 REQUIRED)
find_library(QG_WINDOWS_JPEG_LIBRARY NAMES libjpeg.a jpeg REQUIRED)
find_library(QG_WINDOWS_ZLIB_LIBRARY NAMES libz.a z REQUIRED)
find_path(QG_WINDOWS_JPEGINT_DIR jpegint.h REQUIRED)

# Every target that compiles the framework's modules sees the libraries through them.
target_include_directories(juce_graphics INTERFACE
    "${QG_WINDOWS_DIR}/include"
    "${QG_WINDOWS_JPEGINT_DIR}")
target_link_libraries(juce_graphics INTERFACE
    "${QG_WINDOWS_PNG_LIBRARY}" "${QG_WINDOWS_JPEG_LIBRARY}" "${QG_WINDOWS_ZLIB_LIBRARY}")
target_link_libraries(juce_core INTERFACE "${QG_WINDOWS_ZLIB_LIBRARY}")

# Embeds the application manifest in a deliverable; with VERSION_INFO also the version
# resource the framework's resource-file generator writes from the plug-in's metadata.
function(qg_windows_resources target)
    cmake_parse_arguments(QG "VERSION_INFO" "" "" ${ARGN})
    set(QG_WINDOWS_MANIFEST "${QG_WINDOWS_DIR}/quoravelGate.manifest")
    set(manifest_rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc")
    configure_file("${QG_WINDOWS_DIR}/manifest.rc.in" "${manifest_rc}" @ONLY)
    set_property(SOURCE "${manifest_rc}" APPEND PROPERTY OBJECT_DEPENDS "${QG_WINDOWS_MANIFEST}")
    target_sources(${target} PRIVATE "${manifest_rc}")

    if(QG_VERSION_INFO)
        get_target_property(library_code quoravelGate JUCE_GENERATED_SOURCES_DIRECTORY)
        set(version_rc "${library_code}/${target}_version.rc")
        add_custom_command(OUTPUT "${version_rc}"
            COMMAND juce::juceaide rcfile "$<TARGET_PROPERTY:quoravelGate,JUCE_INFO_FILE>" "${version_rc}"
            DEPENDS "$<TARGET_PROPERTY:quoravelGate,JUCE_INFO_FILE>"
            VERBATIM)
        target_sources(${target} PRIVATE "${version_rc}")
    endif()
endfunction()

# The path under which a Windows program run by Wine on the build machine finds a file of
# the build tree (Wine's drive Z: is the host's root); a native build keeps the path.
function(qg_windows_program_path out path)
    if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
        set(${out} "Z:${path}" PARENT_SCOPE)
    else()
        set(${out} "${path}" PARENT_SCOPE)
    endif()
endfunction()
