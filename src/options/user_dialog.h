// Options > User: the observer's particulars that the report files carry.
#pragma once

namespace qv {

// The "User" dialog on the name, street, city and country of InitData, stored on OK.
void DoSetUser();

}  // namespace qv
