#pragma once
// The search engine with its work state open: tests set conditions, read the figures of a scan
// and call single scanners, which windows and tools have no business doing.

#include "search/search_engine.h"

namespace abonix::test {

class OpenSearchEngine : public SearchEngine {
 public:
  using SearchEngine::SearchEngine;

  using SearchEngine::InitArrayEdit;
  using SearchEngine::MatchAbonent;
  using SearchEngine::RunFindComp;
  using SearchEngine::RunFindComp_;
  using SearchEngine::RunFindComp_Org;
  using SearchEngine::RunFindComp_P;

  using SearchEngine::Cond;
  using SearchEngine::CurAbonent;
  using SearchEngine::DbRecordCount;
  using SearchEngine::ProgressDone;
  using SearchEngine::ProgressTotal;

  using SearchEngine::Buffer;
  using SearchEngine::Msg;
  using SearchEngine::PhoneData;
  using SearchEngine::Sink;
  using SearchEngine::StreetTable;
  using SearchEngine::UncappedRun;
};

}  // namespace abonix::test
