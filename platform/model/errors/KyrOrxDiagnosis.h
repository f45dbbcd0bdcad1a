#pragma once

#include <string>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrListTypes.h"

class KyrBody;

/// One diagnosis of an operator: a message identifier of a catalogue, its numeric error
/// identifier, numbered text parameters, a level, and the bodies where it is located. Each
/// location body may come with the operator input body it stands for (null when none), and
/// context bodies may be added. The diagnosis holds one reference on each body it keeps.
/// Reference counted: it starts with one reference, held by its maker.
///
/// The numeric error identifier is, unless set explicitly, the number that ends the message
/// identifier after its last '_' ("TopOpInWarning_ERR_5011" gives 5011; no number gives 0).
/// A diagnosis is empty when it locates nothing: no location body and no context body.
class KyrOrxDiagnosis : public KyrBaseUnknown {
 public:
  /// A diagnosis of `messageId` in the catalogue `catalog` (null texts count as empty), with
  /// level 0 and no parameter or body.
  KyrOrxDiagnosis(const char* messageId, const char* catalog);
  ~KyrOrxDiagnosis() override;

  /// "KyrOrxDiagnosis", the name error information records for a diagnosis.
  const char* ClassName() const { return "KyrOrxDiagnosis"; }
  /// The message identifier.
  const std::string& GetMessageId() const { return messageId_; }
  /// The catalogue name.
  const std::string& GetCatalog() const { return catalog_; }
  /// The numeric error identifier (see the class comment).
  int GetErrorId() const { return errorId_; }
  /// Replaces the numeric error identifier.
  void SetErrorId(int errorId) { errorId_ = errorId; }

  /// Sets the parameter of rank `rank` (1-based) to `value`; the ranks below it that were not
  /// set become empty texts. A rank below 1 goes to the null report and changes nothing.
  void SetParameter(int rank, std::string value);
  /// The number of parameters (the highest rank set).
  int GetParameterCount() const { return static_cast<int>(parameters_.size()); }
  /// The parameter of rank `rank`; an empty text when it was never set or is out of range.
  const std::string& GetParameter(int rank) const;

  /// Sets the level (3 and 4 are the levels warnings receive).
  void SetLevel(int level) { level_ = level; }
  /// The level, 0 until set.
  int GetLevel() const { return level_; }
  /// The information on error type of the error the diagnosis stands for (the code of
  /// KyrErrorTypeInformation); 0 until set.
  void SetInformationOnErrorType(int information) { informationOnErrorType_ = information; }
  int GetInformationOnErrorType() const { return informationOnErrorType_; }

  /// Adds a location body `location` standing for the operator input `input` (may be null);
  /// a reference is taken on each non-null body. A null location goes to the null report.
  void AddLocation(KyrBody* location, KyrBody* input = nullptr);
  /// Adds a context body; a reference is taken. A null body goes to the null report.
  void AddContext(KyrBody* context);
  /// Appends the location bodies, their input bodies (same positions, null entries where
  /// none) and the context bodies to the three lists, without new references. `mode` is
  /// reserved (callers pass 0 or 1; both answer the same).
  void GetLocationWithInputBodies(KyrListPtrKyrBody& locations, KyrListPtrKyrBody& inputs,
                                  KyrListPtrKyrBody& contexts, int mode = 0) const;
  /// Replaces the location bodies and their input bodies by the two lists (positions match;
  /// a shorter input list counts as nulls). New references are taken before the old ones are
  /// released; the context bodies stay.
  void SetLocationWithInputBodies(const KyrListPtrKyrBody& locations,
                                  const KyrListPtrKyrBody& inputs);
  /// Whether the diagnosis locates nothing (no location and no context body).
  bool IsEmpty() const;

 private:
  std::string messageId_;
  std::string catalog_;
  int errorId_;
  int level_ = 0;
  int informationOnErrorType_ = 0;
  std::vector<std::string> parameters_;
  KyrListPtrKyrBody locations_;
  KyrListPtrKyrBody inputs_;
  KyrListPtrKyrBody contexts_;
};
