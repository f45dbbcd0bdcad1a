#pragma once

// The project option table of the face-editing framework: 91 numbered switches (projects) that
// turn development features, debug aids and algorithm variants on, off or to a level. Each row
// has a label, a default level and a current level, read at load from its switch (or the
// default) and changed afterwards only by the setters. Process-wide and unguarded: read by the
// operators on their thread.

class KyrtfoProjectPilot {
 public:
  /// A row of the table, 0 to 90 (not verified: callers pass rows of the table).
  enum ProjectName : int {};
};

/// The number of rows: 91.
int GetTFOProjectNumber();
/// The current level of `row`.
int GetTFOProjectLevel(KyrtfoProjectPilot::ProjectName row);
/// Whether the current level of `row` is not 0.
bool GetTFOProjectStatus(KyrtfoProjectPilot::ProjectName row);
/// The label of `row`; null for row 47, which has none.
const char* GetTFOProjectName(KyrtfoProjectPilot::ProjectName row);
/// The default level of `row`.
int GetTFOProjectDefaultLevel(KyrtfoProjectPilot::ProjectName row);
/// Sets the current level of `row`.
void SetTFOProjectLevel(KyrtfoProjectPilot::ProjectName row, int level);
/// Sets the current level of `row` to 1 when `flag` is not 0, else to 0.
void SetTFOProjectStatus(KyrtfoProjectPilot::ProjectName row, unsigned char flag);
/// Sets the current level of `row` back to its default.
void SetTFOProjectToDefaultLevel(KyrtfoProjectPilot::ProjectName row);

/// The level of row 0 when the first name filter is set and is `name` (exact comparison), else
/// 0: code guarded by it runs only for the tester so named. `name` is never null.
int GetTFOOnlyForTestLevel(const char* name);
/// Whether GetTFOOnlyForTestLevel(name) is not 0.
bool GetTFOOnlyForTestStatus(const char* name);
/// The same with row 1 and the second filter.
int GetTFOOnlyForTestLevel2(const char* name);
bool GetTFOOnlyForTestStatus2(const char* name);
/// Replaces the first (second) name filter with a copy of `name` (never null).
void SetTFOProjectUserNameFilter(const char* name);
void SetTFOProjectUserNameFilter2(const char* name);

namespace KyrtfoProjectPilotHooks {
/// Builds the table again from the current environment, as at load (tests).
void Reload();
}  // namespace KyrtfoProjectPilotHooks
