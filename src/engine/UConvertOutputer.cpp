/*
 * Wires a converter status to this outputer, so each of the status's five events calls the
 * matching Do* method.
 */
#include "engine/UConvertOutputer.h"

#include "engine/UConvertStatus.h"

void TConvertOutputer::BindStatus(TConvertStatus& status)
{
    Status = &status;
    // Any earlier handlers are replaced; the lambdas hold this, so the outputer must outlive these
    // events.
    status.OnError = [this](TConvertStatus&) { DoError(); };
    status.OnMessage = [this](TConvertStatus&) { DoMessage(); };
    status.OnStart = [this](TConvertStatus&) { DoStart(); };
    status.OnEnd = [this](TConvertStatus&) { DoEnd(); };
    status.OnProgress = [this](TConvertStatus&) { DoProgress(); };
}
