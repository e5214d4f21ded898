-- The definitions database: read-only at run time, built from these files in name order.
PRAGMA page_size = 4096;
PRAGMA journal_mode = DELETE;
PRAGMA user_version = 2005;
