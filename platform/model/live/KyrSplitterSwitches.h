#pragma once

/// The platform's global switch of the group splitter for carton applications: non-zero when the
/// splitter asks each layer whether its groups may be split. 0 unless set.
int GetSplitterEnhancementForCarton();
/// Sets that switch (a test and configuration entry).
void SetSplitterEnhancementForCarton(int value);
