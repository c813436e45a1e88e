// A filter module, loaded as an editor loads it.
#pragma once

#include <stdexcept>
#include <string>

#include "host/editor_interface.h"
#include "host/scoped.h"

// The entry point is valid only while the library stays loaded, so a Module has to outlive each
// Editor that was given its entry.
struct Module {
    ScopedLibrary library;
    EntryPoint entry = nullptr;

    Module(const std::string& folder, const std::string& name)
        : library(LoadLibraryA((folder + "\\" + name + ".8bf").c_str()))
    {
        if (library)
            entry = reinterpret_cast<EntryPoint>(
                reinterpret_cast<void*>(GetProcAddress(library.get(), "ENTRYPOINT")));
        // A library that does not load and one without the entry point end in the same exception.
        if (!entry)
            throw std::runtime_error("There is no filter named " + name + ".");
    }
};

// These names stand in AllFilters as well, which is the list that a run without a filter name goes
// through.
inline constexpr const char* FullFilters[] = {"Tintflip", "Levelmend", "Dichrosim", "Greyline"};
inline constexpr const char* AllFilters[] = {"Tintflip", "Levelmend", "Dichrosim", "Greyline", "Huesplit",
                                             "Hueback",  "Lumasplit", "Lumaback",  "Alphadrop"};
