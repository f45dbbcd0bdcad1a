#pragma once

/// The public interface of an operator chain (the chain of the topology library derives from
/// it). It only gives the chain a virtual destructor: callers that keep chains through the
/// platform delete them through it.
class KyrPGMChain {
 public:
  virtual ~KyrPGMChain() = default;
};

/// The chain recording settings of the platform (process-wide; nothing but the application and
/// the tests set them):
/// - the mode: 0 when no chain records the operators that run, 2 when the chain record file is
///   written after every recorded run, any other value records units without writing; 0 at load;
/// - whether recording is authorised at all (false at load);
/// - the only run depth recorded (1 at load);
/// - the directory of the chain record files (none at load: no file is written without one)
///   and the first part of their names ("" at load).
namespace KyrOrxChainRecordParams {
int GetMode();
void SetMode(int mode);
bool _IsAuthorized();
void SetAuthorized(bool on);
int GetDepthToRecord();
void SetDepthToRecord(int depth);
/// The record directory, null when none.
const char* GetRecordDirectory();
/// Sets the record directory (null or "": none).
void SetRecordDirectory(const char* directory);
const char* GetRecordName();
void SetRecordName(const char* name);
}  // namespace KyrOrxChainRecordParams
