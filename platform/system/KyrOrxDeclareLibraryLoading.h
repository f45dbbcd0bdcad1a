#pragma once

/// Tells the platform that the modeler library numbered `libraryNumber` (its place in the
/// platform's list of modeler libraries) is loaded. Numbers outside 0..63 are ignored.
void KyrOrxDeclareLibraryLoading(int libraryNumber);
/// Whether the library numbered `libraryNumber` declared its loading.
bool KyrOrxIsLibraryLoaded(int libraryNumber);
