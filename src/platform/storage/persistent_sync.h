// Writing the data folder back to lasting storage. On the desktop the files are the lasting copy and
// this does nothing. In the browser the folder is kept in memory over the page's IndexedDB (mounted
// and read before the game starts, web/pre.js): every finished write schedules a write-back, writes in
// one turn of the page share it, and a page being hidden writes back at once.
#pragma once

namespace orv {

void SchedulePersistentSync();

}  // namespace orv
