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
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:quoravelGate,INCLUDE_DIRECTORIES>)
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
        target_include_directories(qgJuceHost INTERFACE
            $<TARGET_PROPERTY:qgJuceHost,INCLUDE_DIRECTORIES>)
        target_compile_definitions(qgJuceHost INTERFACE
            $<TARGET_PROPERTY:qgJuceHost,COMPILE_DEFINITIONS>)
    endif()
    target_link_libraries(${target} PRIVATE qgJuceHost)
endfunction()
