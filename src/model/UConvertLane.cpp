#include "model/UConvertLane.h"

#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionObjectFactory.h"

namespace {

std::unique_ptr<TDBObjectFactory> FactoryBeside(TDBObjectFactory& other)
{
    auto factory = std::make_unique<TDBObjectFactory>(other.GetDBKind());
    factory->GetLogon().ConnectBeside(other.GetLogon());
    return factory;
}

} // namespace

TConvertLane::TConvertLane(TConvertSession& session, TConvertOutputer& outputer, TConvertStatus& outputerStatus,
                           const std::string& snapshot, const std::atomic<bool>& stopRequested,
                           const TRunSettings& settings)
{
    TConvertSessionObjectFactory& factory = session.Factory();
    FSourceFactory = FactoryBeside(factory.SourceFactory());
    // One database for both sides keeps one connection, as the run's does.
    if (&factory.TargetFactory() != &factory.SourceFactory())
        FTargetFactory = FactoryBeside(factory.TargetFactory());
    FSessionFactory = factory.NewFactoryOver(*FSourceFactory, FTargetFactory ? *FTargetFactory : *FSourceFactory);
    FSession = FSessionFactory->NewSession(session.ConvertTypeOptions());
    FOutputer = std::make_unique<TUnitBlockOutputer>(FCapture, outputer, outputerStatus);
    FOutputer->OnRowsStart = [this] {
        const std::string label = FSession->UnitLabel();
        std::lock_guard guard(FLock);
        FLabel = label;
    };
    FOutputer->BindStatus(FConverter.Status());
    FConverter.ConvertItem = &FSession->Item();
    FConverter.Settings = settings;
    // A stop that came while the unit was being prepared still ends it at the next row.
    FConverter.ProcessMessages = [this, &stopRequested] {
        if (stopRequested)
            FConverter.Stop();
    };
    FRunner = std::make_unique<TUnitRunner>(*FSession, FConverter, *FOutputer);
    // Before the copy reads anything: the snapshot must come first in its transaction.
    FRunner->OpenSnapshot(snapshot);
    FSession->CopyPartsFrom(session);
}

TConvertLane::~TConvertLane() = default;

TUnitResult TConvertLane::Run(int index, TLogCapture& block)
{
    TLogCapture* before = TLogCapture::Attach(&FCapture);
    TUnitResult result;
    try {
        result = FRunner->Run(index);
    } catch (const std::exception& e) {
        // The unit's own failures are its result; this is what went wrong around them.
        FOutputer->WriteLine(e.what());
        result = {"Failed", "Item on index: " + std::to_string(index), 0, {}, {}};
    }
    TLogCapture::Attach(before);
    {
        std::lock_guard guard(FLock);
        FLabel.clear();
    }
    block = std::move(FCapture);
    FCapture = TLogCapture();
    return result;
}

bool TConvertLane::InFlight(TUnitInFlight& unit) const
{
    std::lock_guard guard(FLock);
    if (FLabel.empty())
        return false;
    unit.Label = FLabel;
    unit.ConvertedRows = FOutputer->ConvertedRows;
    unit.TotalRows = FOutputer->TotalRows;
    return true;
}
