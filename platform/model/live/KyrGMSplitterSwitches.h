#pragma once

/// The global switches of the model interfaces that govern the cell-manifold group splitter:
/// `GetSplitterRemoveSPDSHM` removes the splitter from make-live runs, and
/// `GetSplitterEnhancementForCarton` adds it for the carton application. Both are off in this
/// platform; tests turn them on and off with the setters.
bool GetSplitterRemoveSPDSHM();
bool GetSplitterEnhancementForCarton();
void SetSplitterRemoveSPDSHM(bool on);
void SetSplitterEnhancementForCarton(bool on);
