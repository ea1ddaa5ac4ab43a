/*
 * Finds the template registered for a component type and reports unusable list entries.
 * `FindTemplate` scans the list in order; only lookups without a statement read or fill the
 * per-type cache.
 */
#include "core/pools/PoolTemplates.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Tenvar::PoolSystem {

std::string TypeName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw name is used, and freeing the null result does nothing.
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler allocates with malloc
    return name;
}

const PoolTemplate* PoolTemplates::FindTemplate(std::type_index type, const TemplateStatement& statement) {
    // A remembered answer is not compared with `references` again, so later edits to the list do
    // not change it.
    if (!statement)
        if (const auto it = cachedReferences.find(type); it != cachedReferences.end())
            return it->second.reference.get();
    for (const TemplateConfig& config : references) {
        if (!config.reference || config.reference->type != type) continue;
        if (statement) {
            if (statement(*config.reference)) return config.reference.get();
            continue;
        }
        // The stored copy shares ownership, which keeps the template alive for later lookups.
        cachedReferences.insert_or_assign(type, config);
        return config.reference.get();
    }
    Rv::Debug::Log(Rv::Str("No pool template found for ", TypeName(type)));
    return nullptr;
}

void PoolTemplates::Validate(std::string_view assetName) const {
    for (size_t i = 0; i < references.size(); ++i)
        if (!references[i].reference || !references[i].reference->prefab.build)
            Rv::Debug::LogError(Rv::Str(assetName, ": empty template reference at index ", i));
}

}  // namespace Tenvar::PoolSystem
