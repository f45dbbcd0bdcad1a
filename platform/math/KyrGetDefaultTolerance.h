#pragma once

class KyrTolerance;

/// The platform's default tolerance object: the one that serves when no geometry factory gives
/// one. It holds the documented defaults of KyrTolerance (KyrTolerance::Default()), never changes
/// and lives as long as the process.
const KyrTolerance& KyrGetDefaultTolerance();
