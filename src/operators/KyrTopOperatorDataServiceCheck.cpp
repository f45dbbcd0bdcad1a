#include "KyrTopOperatorDataServiceCheck.h"

#include "KyrVqSwitch.h"

short KyrTopOperatorDataServiceCheck::_KyrTopGenericProtocolCheckReport =
    static_cast<short>(KyrVqSwitch::PlainFlag("KyrTopGenericProtocolCheckReport"));
KyrListValKyrString KyrTopOperatorDataServiceCheck::_ListOfOperatorIDNotPertinentGetResult;
KyrListValKyrString KyrTopOperatorDataServiceCheck::_ListOfOperatorIDWithEmptyInputBodies;
KyrListValKyrString KyrTopOperatorDataServiceCheck::_ListOfOperatorIDWithOrWithoutInputBodies;
