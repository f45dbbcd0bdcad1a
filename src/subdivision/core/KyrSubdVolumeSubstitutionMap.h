#pragma once

class KyrOrxHashTableWithAssoc;
class KyrSubdVolume;
class KyrVqVolume;

/// The volumes of a run that answer in place of others: a table from a model volume to the
/// model volume whose engine volume is to be used instead. The map made is stored in the
/// parameters of the current subdivision session, where the positions of faces against a
/// volume find it (KyrSubdVolume::CalculateFacesPosition).
///
/// Ownership: the map owns its table, not the volumes; the session parameters only point to the
/// map, and the map takes itself out of the parameters that still hold it when it is deleted.
///
/// Errors: making a map outside any session, or asking for a volume that is dead or not in the
/// map, raises the engine internal error 0x2000d.
class KyrSubdVolumeSubstitutionMap {
 public:
  /// An empty map, stored as the substitution map of the current session's parameters.
  KyrSubdVolumeSubstitutionMap();
  /// Removes every association and deletes the table; parameters holding the map forget it.
  ~KyrSubdVolumeSubstitutionMap();
  KyrSubdVolumeSubstitutionMap(const KyrSubdVolumeSubstitutionMap&) = delete;
  KyrSubdVolumeSubstitutionMap& operator=(const KyrSubdVolumeSubstitutionMap&) = delete;

  /// Records that `replaced` is answered by `substitute` (both model volumes); a volume already
  /// recorded keeps its first substitute. Answers 1 when recorded, 0 otherwise.
  int Substitute(KyrVqVolume* replaced, KyrVqVolume* substitute);
  /// The engine volume to use in place of `volume`: that of the model volume associated with
  /// the class of `volume` (null when that model volume has none). A dead volume, or one whose
  /// class the map does not hold, raises 0x2000d.
  KyrSubdVolume* GetSubstitute(KyrSubdVolume* volume) const;
  /// The table (model volume to model volume).
  KyrOrxHashTableWithAssoc* GetTable() const { return table_; }

 private:
  KyrOrxHashTableWithAssoc* table_;
};
