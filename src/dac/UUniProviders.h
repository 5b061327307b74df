#pragma once

// Registers the Oracle and PostgreSQL providers with the class registry
// (once), so that a connection finds its client by provider name.
void RegisterUniProviders();
