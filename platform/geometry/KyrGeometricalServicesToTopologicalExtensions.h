#pragma once

class KyrVqduplicateManager;

/// The geometric services that the platform offers to the topological extensions (the
/// attribute cloning that follows a duplication). One implementation at most serves the process:
/// the one the topology library's creation function makes (found by name, see
/// KyrGetGeometricalServicesToTopo), unless another is registered; the model asks for it with
/// GetServices and hands it the duplicate manager of a finished duplication, whose
/// clonable-attribute records the services then process.
class KyrGeometricalServicesToTopologicalExtensions {
 public:
  KyrGeometricalServicesToTopologicalExtensions() = default;
  KyrGeometricalServicesToTopologicalExtensions(
      const KyrGeometricalServicesToTopologicalExtensions&) = delete;
  KyrGeometricalServicesToTopologicalExtensions& operator=(
      const KyrGeometricalServicesToTopologicalExtensions&) = delete;
  virtual ~KyrGeometricalServicesToTopologicalExtensions();

  /// The first service: processes the clonable-attribute records that `manager` gathered while
  /// it served a duplication. The manager stays its maker's.
  virtual void ProcessDuplicateManager(KyrVqduplicateManager* manager) = 0;

  /// The services of the process: on the first call (of this or SetServices) those that the
  /// creation function "KyrGeoToTopo_CREATOR" of "KyrTopologicalObjects" makes, found in the
  /// function registry (null when the topology library is not loaded); afterwards the last
  /// registration.
  static KyrGeometricalServicesToTopologicalExtensions* GetServices();
  /// Registers `services` (not owned; null leaves the process without services) and answers the
  /// services that served before, the found ones when nothing was registered yet.
  static KyrGeometricalServicesToTopologicalExtensions* SetServices(
      KyrGeometricalServicesToTopologicalExtensions* services);

  /// Whether replay records carry the journal of each recorded run's result (the replay with
  /// journaling of the recording tools): off unless switched on for the process.
  static bool KyrOrxReplayWithJournaling();
  /// Switches the replay with journaling on or off; answers the former setting.
  static bool SetReplayWithJournaling(bool on);
};
