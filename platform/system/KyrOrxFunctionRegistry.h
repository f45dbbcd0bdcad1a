#pragma once

/// The in-process registry of the functions that one library looks up by name in another: a
/// library registers its entry points under (library name, function name) and the caller finds
/// them there. Nothing is ever loaded from disk: a function that was not registered is not found.
/// Registrations stay until they are replaced or removed.
namespace KyrOrxFunctionRegistry {
/// Registers `function` as `functionName` of `libraryName`, replacing a former registration of
/// that pair; a null `function` removes it. Null names register nothing.
void Register(const char* libraryName, const char* functionName, void* function);
/// The function registered under the pair, null when none (or for null names).
void* Find(const char* libraryName, const char* functionName);
}  // namespace KyrOrxFunctionRegistry
