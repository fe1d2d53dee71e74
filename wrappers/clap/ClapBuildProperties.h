#pragma once

#include "ClapAbi.h"

// What a processor may look at while the CLAP factory constructs it: set only for the
// duration of the construction, cleared before the wrapper takes the processor over.
struct ClapBuildProperties
{
    static bool buildingClap;
    static clap_version_t clapVersion;
    static const clap_host_t* host;
};

// Marks the properties for one construction.
class ScopedClapBuildProperties
{
public:
    explicit ScopedClapBuildProperties (const clap_host_t* host);
    ~ScopedClapBuildProperties();

    ScopedClapBuildProperties (const ScopedClapBuildProperties&) = delete;
    ScopedClapBuildProperties& operator= (const ScopedClapBuildProperties&) = delete;
};
