#pragma once

class KyrVqBody;

// Steps the face and wire healer operators share before their sessions start.
namespace KyrHealerOperatorSteps {

/// Refuses a body to heal that holds other than one domain of the kind healed (`count`): the
/// work body `work` leaves the factory first, so a refused body leaves nothing behind, then the
/// engine's internal error is raised.
void RefuseUnlessOne(int count, KyrVqBody* work);

/// Saves `body` to the model dump named `name` when the debug dumps ask for it.
void DumpBodyToHeal(const char* name, KyrVqBody* body);

}  // namespace KyrHealerOperatorSteps
