// The board's schema, one list of migrations for both stores. Each step runs
// once, in order, inside a transaction; the version reached is kept in
// board_schema. Servers starting together on one PostgreSQL take turns
// through an advisory lock.
#pragma once

#include "db.h"

// The newest schema version this program knows.
int LatestSchemaVersion();
// Brings the database to the latest version; throws DbError. Refuses a
// database newer than this program.
void Migrate(DbConnection& c);
