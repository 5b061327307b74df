#pragma once

#include "ui/main/UConvertFormManager.h"

#include <string>

class TDBFacade;
class TSqlForm;

// Adds the SQL windows on either database.
class TDBConvertFormManager : public TConvertFormManager {
public:
    using TConvertFormManager::TConvertFormManager;

    // Captions begin with the side's, such as "Source Oracle:".
    TSqlForm* OpenQueryWindow(const TDBFacade& side);
    TSqlForm* OpenSqlFileWindow(const TDBFacade& side, const std::string& fileName);
    // The statement's rows at once.
    TSqlForm* OpenDataWindow(const TDBFacade& side, const std::string& statement);

private:
    TSqlForm* OpenSqlWindow(const TDBFacade& side, const std::string& caption);
};
