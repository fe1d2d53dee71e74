# Settings shared by every JUCE-based target of the project.

set(QG_JUCE_DEFINES
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0)

# Everything find_package(JUCE) defined is the framework's: its headers are system headers
# for the targets that link it, so the warnings a build prints are our own. Programs that
# take the plug-in library's include folders get the module folders as system ones too.
set(QG_FRAMEWORK_INCLUDE_DIRS "")
get_property(qg_framework_targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
foreach(qg_target IN LISTS qg_framework_targets)
    set_property(TARGET ${qg_target} PROPERTY SYSTEM TRUE)
    get_target_property(qg_dirs ${qg_target} INTERFACE_INCLUDE_DIRECTORIES)
    if(qg_dirs AND qg_target MATCHES "^(juce_|pkgconfig_juce_)")
        list(APPEND QG_FRAMEWORK_INCLUDE_DIRS ${qg_dirs})
    endif()
endforeach()
list(REMOVE_DUPLICATES QG_FRAMEWORK_INCLUDE_DIRS)

# The framework's own source files that a target compiles (its modules' .cpp files): their
# warnings are the framework's too.
function(qg_quiet_framework_sources target)
    file(GLOB sources "${JUCE_MODULES_DIR}/*/*.cpp" "${JUCE_MODULES_DIR}/*/*.mm")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "$<IF:$<CXX_COMPILER_ID:MSVC>,/w,-w>")
endfunction()

# Gives a target the include folders of another one (optionally without those a regular
# expression matches), the framework's as system headers.
function(qg_include_dirs_of target from)
    set(dirs "$<TARGET_PROPERTY:${from},INCLUDE_DIRECTORIES>")
    if(ARGC GREATER 2)
        set(dirs "$<FILTER:${dirs},EXCLUDE,${ARGV2}>")
    endif()
    target_include_directories(${target} PRIVATE "${dirs}")
    target_include_directories(${target} SYSTEM PRIVATE ${QG_FRAMEWORK_INCLUDE_DIRS})
endfunction()

# Adds the project's JUCE settings to a target that compiles JUCE modules itself.
function(qg_juce_settings target)
    target_compile_definitions(${target} PUBLIC ${QG_JUCE_DEFINES})
    target_link_libraries(${target} PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)
endfunction()

# Lets a program link the plug-in's static library and see the module headers.
function(qg_link_plugin_library target)
    target_link_libraries(${target} PRIVATE quoravelGate)
    qg_include_dirs_of(${target} quoravelGate)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:quoravelGate,COMPILE_DEFINITIONS>)
endfunction()

if(WIN32)
    include("${CMAKE_CURRENT_LIST_DIR}/windows/QuoravelGateWindows.cmake")
endif()

# Links a program to the framework's plug-in hosting (VST3), compiled once for all the
# programs that host the built plug-ins, and gives it the module headers.
function(qg_link_juce_host target)
    if(NOT TARGET qgJuceHost)
        add_library(qgJuceHost STATIC)
        target_compile_definitions(qgJuceHost PUBLIC
            ${QG_JUCE_DEFINES}
            JUCE_PLUGINHOST_VST3=1
            JUCE_STANDALONE_APPLICATION=1)
        target_link_libraries(qgJuceHost
            PRIVATE
                juce::juce_audio_processors
                juce::juce_audio_formats
                juce::juce_audio_utils
            PUBLIC
                juce::juce_recommended_config_flags)
        if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
            # The framework attaches these to its own app targets rather than to its modules.
            target_link_libraries(qgJuceHost PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        endif()
        target_include_directories(qgJuceHost SYSTEM INTERFACE
            $<TARGET_PROPERTY:qgJuceHost,INCLUDE_DIRECTORIES>)
        qg_quiet_framework_sources(qgJuceHost)
        target_compile_definitions(qgJuceHost INTERFACE
            $<TARGET_PROPERTY:qgJuceHost,COMPILE_DEFINITIONS>)
    endif()
    target_link_libraries(${target} PRIVATE qgJuceHost)
endfunction()
