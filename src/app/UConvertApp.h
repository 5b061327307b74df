#pragma once

#include "app/UApp.h"

#include <memory>

class TDBLogonOption;
class TLogonBatchFileCreator;
class TSessionManager;
class TSessionObjectFactory;

// Adds what every converting application owns: the session object factory,
// the session manager and the logon batch-file creator. Init builds them
// once the object is complete, because the steps call operations of the
// subclasses.
class TConvertApp : public TApp {
public:
    ~TConvertApp() override;

    // Raises "TConvertApp not create." when there is no such instance.
    static TConvertApp& Instance();

    // Creates the database factories, the session factory, the batch-file
    // creator and the session manager. An error is shown in the exception
    // report and stops the start silently in window mode; an unattended run
    // passes it on so that it can be reported.
    void Init();

    virtual bool IsDBToDB() const { return false; }
    // The connection settings of each side's logon, or none.
    virtual TDBLogonOption* SourceLogonOption() const = 0;
    virtual TDBLogonOption* DestLogonOption() const = 0;

    TSessionObjectFactory& SessionFactory() const { return *FSessionFactory; }
    TSessionManager& SessionManager() const { return *FSessionManager; }
    TLogonBatchFileCreator& LogonBatchFileCreator() const { return *FLogonBatchFileCreator; }

protected:
    TConvertApp();
    virtual void InitDBFactories() = 0;
    // Made after the database factories, which it works on.
    virtual std::unique_ptr<TSessionObjectFactory> CreateSessionFactory() = 0;
    // Frees what Init made beside the database factories; a subclass calls
    // it before its factories go, since these objects borrow from them.
    void FreeSessionObjects();

private:
    std::unique_ptr<TSessionObjectFactory> FSessionFactory;
    std::unique_ptr<TLogonBatchFileCreator> FLogonBatchFileCreator;
    std::unique_ptr<TSessionManager> FSessionManager;
};
