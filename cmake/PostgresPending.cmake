# The database test binaries not yet run on PostgreSQL: every other binary
# marked DATABASE runs on MariaDB and, as name_pg (label postgresql), on
# PostgreSQL. A binary leaves this list once it passes there; the list is
# emptied binary by binary.
set(VORNAL_PG_PENDING
  ledger_cash_book_test
  ledger_core_chart_facts_test
  ledger_core_closing_test
)
