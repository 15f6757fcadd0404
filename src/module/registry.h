// What the module exports. The registries are filled at load time, and `napi_register_module_v1`
// makes their entries, in order, for each environment.
#pragma once

#include <span>
#include <typeinfo>

#include "module/host_call.h"

namespace tokenseal {

using ExportCreator = Result<napi_value> (*)(napi_env);

// For load time only. The names and the descriptors must be static.
void add_export(const char* name, ExportCreator creator);
void add_class(const std::type_info& type, const char* name,
               std::span<const napi_property_descriptor> descriptors);

}  // namespace tokenseal
