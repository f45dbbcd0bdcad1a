#pragma once

#include "KyrPGMDRepBehavior.h"

/// The implementation of the representation behaviour: the declarative application, the origin
/// modeler and the industry of the declarative context that an operation works under (-1: no
/// industry). The identifiers are numbers the behaviour stores and answers unchanged.
class KyrDRepBehavior : public KyrPGMDRepBehavior {
 public:
  /// A behaviour of `application`, `originModeler` and `industry`.
  KyrDRepBehavior(int application, int originModeler, int industry)
      : application_(application), originModeler_(originModeler), industry_(industry) {}

  int GetDeclarativeApplication() const override { return application_; }
  int GetDeclarativeOriginModeler() const override { return originModeler_; }
  /// The industry of the behaviour's declarative context.
  int GetIndustry() const { return industry_; }

 private:
  int application_;
  int originModeler_;
  int industry_;
};
