#pragma once

#include "ui/logon/UDBLogonForm.h"

#include <memory>
#include <string>

class TDBObjectFactory;

// The logon dialog of the factory's database kind over the factory's logon,
// in fumSingleLogon mode. role as for TDBLogonForm. Raises for a kind
// without a dialog.
std::unique_ptr<TDBLogonForm> GetLogonForm(TDBObjectFactory& factory, const std::string& role = "",
                                           QWidget* parent = nullptr);
