// The workspace's search: started on a thread of its own, its rows and messages shown on the
// owner's thread as they are handed over, stopped by Esc, by a newer search and by closing.

#include <utility>

#include "text/io_error.h"
#include "workspace/workspace.h"

namespace abonix {

namespace {
constexpr const char* kNotFoundText = "Абонент не найден.";
// The status panel the offer of something similar takes, and what it says after the offer.
constexpr int kSimilarPanel = 2;
constexpr const char* kShowSimilarHint = " — Ctrl+Enter, чтобы показать";
// What a typed search says in the status bar instead of in a message.
bool IsTypedNote(const SearchHandoff::Event& event) {
  return event.message_kind == MessageKind::kWarning &&
         (event.text == kNotFoundText || event.text == "Поиск прерван.");
}
}  // namespace

bool Workspace::Button1Click(SearchPanel panel, bool typed) {
  if (ViewMode != GridView::kResults) return false;
  // A newer search replaces the running one: what that one found and had not handed over, and
  // how it ended, are never shown.
  StopSearchThread();
  // The rows the changes were made to go.
  ForgetChanges();
  panel.ExtendedSearch = settings_.ExtSearch;
  panel.Mask63 = settings_.Mask63;
  panel.Mask58 = settings_.Mask58;
  // The lists show the modes the texts switch them to before the search reads them.
  panel.ComboBox = SearchEngine::AutoModes(panel);
  Notify([&panel](WorkspaceObserver& o) { o.ModesChanged(panel.ComboBox); });
  engine_.MaxOutItem = settings_.MaxOutItem;
  last_search_ = panel;
  searched_ = true;
  similar_.reset();
  found_similar_.reset();
  held_not_found_.reset();
  // The offer's line stays while its own rows are searched for.
  if (similar_line_.empty()) ShowSimilarLine("");
  typed_search_ = typed;
  typed_note_.clear();
  ++search_number_;
  if (!running_) SetRunning(true);

  handoff_.Begin(rows_.RowCount(), port_ != nullptr ? port_->VisibleRowCount() : 0,
                 [this](bool at_once) { PostDelivery(at_once); });
  engine_.SetOutput(handoff_, handoff_);
  // Lowered here, before the thread starts, so that a stop asked for at once is never lost.
  engine_.StopSearch = false;
  search_thread_ = std::thread([this, panel, folder = data_.ProgramFolder] {
    std::string error;
    try {
      engine_.SearchUnlessStopped(panel, folder);
      // Nothing found: what the user probably meant, counted here, offered at the end.
      if (engine_.FoundCount == 0 && !engine_.StopSearch)
        found_similar_ = engine_.FindSimilar(panel, folder);
    } catch (const IoError& e) {
      error = e.what();
    }
    handoff_.End(engine_.FoundCount, error);
  });
  if (owner_ == nullptr) FinishSearch();
  return true;
}

bool Workspace::Button3Click() {
  if (ViewMode != GridView::kResults) return false;
  engine_.StopSearch = true;
  similar_.reset();
  similar_line_.clear();
  ShowSimilarLine("");
  return true;
}

bool Workspace::ShowSimilar() {
  if (!similar_ || ViewMode != GridView::kResults) return false;
  const SearchPanel panel = similar_->Reading.Panel;
  similar_line_ = SimilarOfferText(*similar_);
  return Button1Click(panel, typed_search_);
}

void Workspace::ShowSimilarLine(const std::string& text) {
  Notify([&text](WorkspaceObserver& o) { o.StatusText(kSimilarPanel, text); });
}

void Workspace::EndSimilar() {
  similar_ = std::move(found_similar_);
  found_similar_.reset();
  if (!similar_line_.empty()) {
    ShowSimilarLine(similar_line_);
    similar_line_.clear();
  }
  if (similar_ && preferences_.ShowSimilarAtOnce) {
    held_not_found_.reset();
    ShowSimilar();
    return;
  }
  if (similar_) ShowSimilarLine(SimilarOfferText(*similar_) + kShowSimilarHint);
  if (held_not_found_) {
    const SearchHandoff::Event held = std::move(*held_not_found_);
    held_not_found_.reset();
    messenger_.ShowMessage(held.text, held.caption, held.message_kind, held.buttons);
  }
}

void Workspace::StopSearchThread() {
  if (!search_thread_.joinable()) return;
  engine_.StopSearch = true;
  search_thread_.join();
  handoff_.Take();
  // Rows written from here on (an opened section) go straight into the grid again.
  engine_.SetOutput(*this, messenger_);
}

void Workspace::FinishSearch() {
  if (search_thread_.joinable()) search_thread_.join();
  DeliverSearch();
}

void Workspace::CancelSearch() {
  if (!running_ || !search_thread_.joinable()) return;
  StopSearchThread();
  ShowProgressBar(false);
  ShowStatus(" Поиск прерван");
  SetRunning(false);
}

void Workspace::PostDelivery(bool at_once) {
  if (owner_ == nullptr) return;
  if (at_once) {
    owner_->Post([this] { DeliverSearch(); }, OwnerThread::When::kSoon);
    return;
  }
  if (delivery_waiting_.exchange(true)) return;
  owner_->Post(
      [this] {
        delivery_waiting_ = false;
        DeliverSearch();
      },
      OwnerThread::When::kPaced);
}

void Workspace::DeliverSearch() {
  // A message shown below lets events through, and with them the next delivery: that one only
  // asks this one to take again, so that everything is shown in the order it happened.
  if (delivering_) {
    deliver_again_ = true;
    return;
  }
  delivering_ = true;
  do {
    deliver_again_ = false;
    SearchHandoff::Taken taken = handoff_.Take();
    const unsigned search = search_number_;
    for (SearchHandoff::Event& event : taken.events) {
      // A newer search started while a message was up: the rest belongs to the one replaced.
      if (search_number_ != search) break;
      ShowHanded(event, taken);
    }
  } while (deliver_again_);
  delivering_ = false;
}

void Workspace::ShowHanded(SearchHandoff::Event& event, SearchHandoff::Taken& taken) {
  using Event = SearchHandoff::Event;
  switch (event.kind) {
    case Event::kRowCount:
      SetRowCount(event.value);
      break;
    case Event::kRows: {
      GridRows::Batch& batch = taken.batches[static_cast<std::size_t>(event.value)];
      // The first row of a search takes the place of whatever row 1 held.
      SetRowCount(event.first_row);
      const int old = rows_.RowCount();
      Notify([&](WorkspaceObserver& o) { o.RowsAboutToBeInserted(old, old + batch.Size() - 1); });
      rows_.Append(batch);
      Notify([](WorkspaceObserver& o) { o.RowsInserted(); });
      break;
    }
    case Event::kFound:
      ShowFoundCount(event.value, event.flag);
      break;
    case Event::kStatus:
      ShowStatus(event.text);
      break;
    case Event::kProgressBar:
      ShowProgressBar(event.flag);
      break;
    case Event::kProgress:
      ShowProgress(event.value);
      break;
    case Event::kFocus:
      // Typing goes on in the box it was going into.
      if (!typed_search_) FocusResults();
      break;
    case Event::kMessage:
      if (typed_search_ && IsTypedNote(event))
        typed_note_ = " " + event.text;
      else if (preferences_.ShowSimilarAtOnce && event.text == kNotFoundText)
        held_not_found_ = event;  // shown at the end unless something similar is
      else
        messenger_.ShowMessage(event.text, event.caption, event.message_kind, event.buttons);
      break;
    case Event::kLog:
      messenger_.Log(event.text);
      break;
    case Event::kEnd:
      EndSearch(event.text, event.value);
      break;
  }
}

void Workspace::EndSearch(const std::string& error, int found) {
  if (search_thread_.joinable()) search_thread_.join();
  engine_.SetOutput(*this, messenger_);
  SetRunning(false);
  if (!typed_note_.empty()) ShowStatus(typed_note_);
  EndSimilar();
  if (!error.empty()) {
    // The command ends cleanly: no progress bar left standing.
    ShowProgressBar(false);
    ShowStatus(" Поиск прерван");
    if (found > 0) SetRowCount(found + 1);
    messenger_.ShowError(error);
  }
}

}  // namespace abonix
