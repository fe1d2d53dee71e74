// The exported entry point, the plug-in factory and the one descriptor.
#ifdef _WIN32
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#endif

#include "ClapBuildProperties.h"
#include "ClapJuceInitialiser.h"
#include "ClapJuceWrapper.h"

#include <cstring>
#include <iostream>
#include <mutex>
#include <new>

// These are plain statics shared by the whole module, so only one construction may run at a time.
// Outside a construction they hold the values given here.
bool ClapBuildProperties::buildingClap = false;
clap_version_t ClapBuildProperties::clapVersion { 0, 0, 0 };
const clap_host_t* ClapBuildProperties::host = nullptr;

ScopedClapBuildProperties::ScopedClapBuildProperties (const clap_host_t* hostIn)
{
    ClapBuildProperties::buildingClap = true;
    ClapBuildProperties::clapVersion = { CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION };
    ClapBuildProperties::host = hostIn;
}

// Also runs when the processor's constructor throws. It writes the defaults back rather than the
// earlier values, so scopes must not be nested.
ScopedClapBuildProperties::~ScopedClapBuildProperties()
{
    ClapBuildProperties::buildingClap = false;
    ClapBuildProperties::clapVersion = { 0, 0, 0 };
    ClapBuildProperties::host = nullptr;
}

namespace
{
const char* const pluginId = "com.korveltonworks.quoravelGate";
// The maker's own three keywords, then the standard category and the audio layout by
// which hosts file the plug-in.
const char* const features[] = { "fx", "glitch", "random", "audio-effect", "stereo", nullptr };

// The wrapper keeps only the address of this object, so it needs static storage. Values are
// matched to members by position, and the features array carries no count, which is why it must
// end in nullptr.
const clap_plugin_descriptor_t descriptor {
    { CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION },
    pluginId,
    "quoravelGate",
    "Korvel Tonworks",
    "",
    "",
    "",
    "1.2.1",
    "quoravelGate",
    features,
};

uint32_t CLAP_ABI getPluginCount (const clap_plugin_factory_t*)
{
    return 1;
}

const clap_plugin_descriptor_t* CLAP_ABI getPluginDescriptor (const clap_plugin_factory_t*, uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}

const clap_plugin_t* createPluginLocked (const clap_host_t* host, const char* requestedId)
{
    const ClapJuceInitialiser juceGui;

    if (requestedId == nullptr || host == nullptr)
        return nullptr;

    if (std::strcmp (requestedId, pluginId) != 0)
    {
        std::cout << "Warning: CLAP asked for plugin_id '" << requestedId << "' and JuceCLAPWrapper ID is '"
                  << pluginId << "'" << std::endl;
        return nullptr;
    }

    // The wrapper type is left undefined: the processor reads 0.
    std::unique_ptr<juce::AudioProcessor> processor;

    {
        const ScopedClapBuildProperties marks (host);
        processor.reset (createPluginFilter());
    }

    if (processor == nullptr)
        return nullptr;

    auto* wrapper = new ClapJuceWrapper (host, &descriptor, std::move (processor));
    return wrapper->getClapPlugin();
}

// Thread-safe, as CLAP requires: one creation at a time, also against instances being set up
// or destroyed, since the build properties and the framework's start-up are process-wide.
const clap_plugin_t* CLAP_ABI createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* requestedId)
{
    try
    {
        const std::lock_guard<std::recursive_mutex> creating (ClapJuceInitialiser::frameworkLock());
        return createPluginLocked (host, requestedId);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

const clap_plugin_factory_t pluginFactory { getPluginCount, getPluginDescriptor, createPlugin };

bool CLAP_ABI entryInit (const char*)
{
    // There is no module-wide set-up, since createPlugin and each wrapper start the framework
    // themselves.
    return true;
}

void CLAP_ABI entryDeinit() {}

const void* CLAP_ABI entryGetFactory (const char* factoryId)
{
    // Ids are compared by content. A null id or that of another kind of factory gets nullptr,
    // which tells the host it is not supported.
    if (factoryId != nullptr && std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0)
        return &pluginFactory;

    return nullptr;
}
} // namespace

extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    { CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION },
    entryInit,
    entryDeinit,
    entryGetFactory,
};

#if JUCE_WINDOWS
// The framework registers its window classes under this module, not the host executable.
extern "C" BOOL WINAPI DllMain (HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        juce::Process::setCurrentModuleInstanceHandle (instance);

    return TRUE;
}
#endif
