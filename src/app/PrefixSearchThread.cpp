/*
 * Runs the prefix search on a thread that the constructor starts. The result goes back through
 * receiver's event queue, so found runs on receiver's thread. It gets either the prefixes or, if
 * the search threw, an empty list and the exception's text. The destructor blocks until that
 * thread has finished and posted its result.
 */
#include "app/PrefixSearchThread.h"

#include "data/PrefixGameMarkers.h"
#include "platform/prefixes/PrefixFinder.h"

#include <QMetaObject>
#include <QObject>

#include <exception>

namespace vellicor {

// The places to look are taken from the environment here, on the caller's thread.
PrefixSearchThread::PrefixSearchThread(QObject* receiver, Found found)
    : thread_([receiver, found = std::move(found), roots = PrefixSearchRoots::fromEnvironment(),
               markers = prefixGameMarkers()] {
          std::vector<FoundPrefix> prefixes;
          std::string failure;
          try {
              prefixes = PrefixFinder(markers).find(roots);
          } catch (const std::exception& error) {
              failure = error.what();
          }
          // Queued, so found runs later in receiver's event loop rather than on this search
          // thread.
          QMetaObject::invokeMethod(
              receiver,
              [found, prefixes = std::move(prefixes), failure = std::move(failure)]() mutable {
                  found(std::move(prefixes), std::move(failure));
              },
              Qt::QueuedConnection);
      }) {}

PrefixSearchThread::~PrefixSearchThread() {
    // Joining makes ending wait for a search that is still reading other programs' files.
    thread_.join();
}

} // namespace vellicor
