/*
 * Runs THTTPClient against a loopback server while the test itself pumps the main-thread loop.
 * Download starts a request, Run delivers its callbacks, and the fixture's Log records the event
 * and terminates the loop so that Run returns true. The tests then compare the recorded events,
 * the target stream and the owner's notices. A second, short Run that ends by time-out shows that
 * nothing was delivered twice. The server's handlers run on other threads, so what they share with
 * the tests is an atomic, a promise or a future.
 */
#include "net/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/net/loopback_http_server.h"
#include "common/net/main_thread_loop.h"
#include "common/net/silent_server.h"
#include "support/files/memory_stream.h"

namespace vantrel {
namespace {

using std::chrono::milliseconds;

// Because 7 and 26 share no factor, the letters repeat only after 26 bytes: Pattern(5) is "ahovc".
// A shorter pattern is always the start of a longer one, which lets the handlers cut pieces out of
// it by offset.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>('a' + i * 7 % 26);
  }
  return bytes;
}

// The owner's notices, which must all arrive on the main thread.
class RecordingOwner : public HttpClientOwner {
 public:
  explicit RecordingOwner(const MainThreadLoop& loop) : loop_(loop) {}

  void HttpProgress(std::uint32_t received, std::int32_t total) override {
    // The flag only ever goes from true to false, so one notice on a wrong thread is still visible
    // at the end of the test.
    on_main_thread = on_main_thread && loop_.IsMainThread();
    last_received = received;
    last_total = total;
    ++progress_count;
  }
  void HttpTimeLeft(std::uint16_t seconds) override {
    on_main_thread = on_main_thread && loop_.IsMainThread();
    last_time_left = seconds;
  }

  bool on_main_thread = true;
  int progress_count = 0;
  std::uint32_t last_received = 0;
  std::int32_t last_total = 0;
  // No notice can carry -1, since the seconds arrive unsigned; the value therefore means that none
  // has come.
  int last_time_left = -1;

 private:
  const MainThreadLoop& loop_;
};

// A body of two parts that waits between them until the test opens the gate.
class GatedBody {
 public:
  // 262144 is not a multiple of 26, so the second part starts at a different letter ('g' instead
  // of 'a') and a repeated or swapped part would show in the comparison.
  static constexpr std::size_t kPartSize = 256 * 1024;

  void Serve(httplib::Response& response) {
    // The provider is called with the offset reached so far: 0 for the first part, 262144 for the
    // second. The wait blocks the server's thread for that connection, before any byte of the body
    // is sent.
    response.set_content_provider(
        2 * kPartSize, "application/octet-stream",
        [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          if (offset == 0) {
            // A promise takes a single value, so one fixture can serve this body once; a second
            // request would make set_value throw.
            entered_.set_value();
            gate_.wait();
          }
          const std::string part = Pattern(2 * kPartSize).substr(offset, kPartSize);
          return sink.write(part.data(), part.size());
        });
  }
  void WaitUntilEntered() { entered_.get_future().wait(); }
  void Open() { opener_.set_value(); }

 private:
  std::promise<void> entered_;
  std::promise<void> opener_;
  // Built from opener_, which must therefore be declared above it. Once opened, the gate stays
  // open for later waits.
  std::shared_future<void> gate_ = opener_.get_future().share();
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Routes are added before Start, because from then on the server's threads read them.
  HttpClientTest() {
    auto& routes = server_.Routes();
    routes.Get(R"(/body/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(Pattern(std::stoul(request.matches[1])), "application/octet-stream");
    });
    routes.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      response.set_content("<html>error page</html>", "text/html");
    });
    routes.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/redirect-target");
    });
    routes.Get("/redirect-target", [this](const httplib::Request&, httplib::Response& response) {
      redirect_followed_ = true;
      response.set_content("followed", "text/plain");
    });
    routes.Get("/gated", [this](const httplib::Request&, httplib::Response& response) {
      gated_.Serve(response);
    });
    // Eight small pieces, 0.4 s apart.
    routes.Get("/slow", [](const httplib::Request&, httplib::Response& response) {
      // The whole body takes about 8 x 0.4 = 3.2 s, while no single pause reaches a second. The
      // stall test relies on both.
      response.set_content_provider(8, "application/octet-stream",
                                    [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      std::this_thread::sleep_for(milliseconds(400));
                                      // The temporary pattern lives until the end of the full
                                      // expression, so the pointer is still valid while write uses
                                      // it.
                                      return sink.write(Pattern(8).data() + offset, 1);
                                    });
    });
    server_.Start();
    NewClient();
  }

  // The client goes first, so that no callback reaches a half-destroyed fixture. The gate must
  // then be opened, or a handler still waiting in it would keep the server from stopping when the
  // members are destroyed. Opening it twice would throw, hence the flag.
  ~HttpClientTest() override {
    client_.reset();
    if (!gate_opened_) {
      gated_.Open();
    }
  }

  // Each callback is logged and ends the loop's Run.
  void NewClient() {
    // Assignment destroys the previous client only after the new one is built. The callbacks
    // belong to the client object and have to be set again each time.
    client_ = std::make_unique<THTTPClient>(&owner_, loop_);
    client_->OnComplete = [this] { Log("complete"); };
    client_->OnFailure = [this] { Log("failure: " + client_->ErrorText()); };
  }

  void Log(const std::string& event) {
    EXPECT_TRUE(loop_.IsMainThread()) << event;
    // The event is recorded before the loop is told to end, so a test finds it as soon as Run
    // returns.
    events_.push_back(event);
    loop_.Terminate();
  }

  void OpenGate() {
    gate_opened_ = true;
    gated_.Open();
  }

  // The worker ends after its callbacks; nothing more may arrive.
  void ExpectNoMoreCallbacks() { EXPECT_FALSE(loop_.Run(milliseconds(150))); }

  std::string Url(const std::string& path) const { return server_.Url(path); }

  // Members are destroyed in reverse order: the client before the server, the server before the
  // gate its handlers use, and the loop last, since the owner and the client refer to it.
  MainThreadLoop loop_;
  RecordingOwner owner_{loop_};
  GatedBody gated_;
  bool gate_opened_ = false;
  std::atomic<bool> redirect_followed_ = false;
  LoopbackHttpServer server_;
  std::unique_ptr<THTTPClient> client_;
  std::vector<std::string> events_;
};

TEST_F(HttpClientTest, BodyIsWrittenFromTheStreamPositionAndCompletes) {
  MemoryStream target;
  target.Write("keep-xxxx");
  // Position 5 is just past "keep-", so the body must replace "xxxx" and leave the five bytes
  // before it.
  target.Seek(5);
  std::int64_t last_current = 0;
  std::int64_t last_total = 0;
  bool progress_on_worker = true;
  // OnProgress is called on the worker's thread, unlike the owner's HttpProgress, which must come
  // through the loop to the main thread. The locals are read only after Run has returned.
  client_->OnProgress = [&](THTTPClient& sender, std::int64_t current, std::int64_t total) {
    EXPECT_EQ(&sender, client_.get());
    progress_on_worker = progress_on_worker && !loop_.IsMainThread();
    last_current = current;
    last_total = total;
  };

  client_->Download(Url("/body/300000"), target);
  ASSERT_TRUE(loop_.Run());

  EXPECT_EQ(events_, std::vector<std::string>{"complete"});
  EXPECT_TRUE(client_->Succeeded());
  EXPECT_EQ(target.Bytes(), "keep-" + Pattern(300000));
  EXPECT_EQ(client_->TotalBytes(), 300000);
  EXPECT_EQ(last_current, 300000);
  EXPECT_EQ(last_total, 300000);
  EXPECT_TRUE(progress_on_worker);
  EXPECT_EQ(owner_.last_received, 300000u);
  EXPECT_EQ(owner_.last_total, 300000);
  EXPECT_TRUE(owner_.on_main_thread);
  ExpectNoMoreCallbacks();
}

TEST_F(HttpClientTest, EmptyBodyCompletesWithoutTouchingTheStream) {
  MemoryStream target;
  target.Write("abc");
  client_->Download(Url("/body/0"), target);
  ASSERT_TRUE(loop_.Run());
  EXPECT_EQ(events_, std::vector<std::string>{"complete"});
  EXPECT_EQ(target.Bytes(), "abc");
  // With no bytes received there is no progress notice at all, not one with zero.
  EXPECT_EQ(owner_.progress_count, 0);
  ExpectNoMoreCallbacks();
}

TEST_F(HttpClientTest, FailuresEndInOneOnFailureWithTheirMessage) {
  struct Case {
    std::string url;
    std::string error_text;
  };
  const Case cases[] = {
      {Url("/status/404"), "HTTP/1.1 404 Not Found"},
      {Url("/status/500"), "HTTP/1.1 500 Internal Server Error"},
      // Not followed: the answer itself ends the request.
      {Url("/redirect"), "HTTP/1.1 302 Found"},
      {"http://127.0.0.1:1/", "Failed to connect to 127.0.0.1 port 1"},
      {"file:///etc/hostname", "Protocol \"file\" not supported"},
      {"http://host name/", "URL"},
      // Refused before any transfer: no message of its own.
      {"", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.url);
    events_.clear();
    // Each case needs a fresh client: a refused empty address keeps the error text of the request
    // before it, so a reused client would not show the empty text the last case expects.
    NewClient();
    MemoryStream target;
    target.Write("untouched");
    client_->Download(test.url, target);
    ASSERT_TRUE(loop_.Run());
    ASSERT_EQ(events_.size(), 1u);
    // Only the start is compared, as the library may add details to its message. For the empty
    // text this matches any failure, so the next check makes sure that the text really is empty.
    EXPECT_TRUE(events_[0].starts_with("failure: " + test.error_text)) << events_[0];
    EXPECT_EQ(test.error_text.empty(), client_->ErrorText().empty());
    EXPECT_FALSE(client_->Succeeded());
    // The error pages have a body of their own; it must not end up in the caller's stream.
    EXPECT_EQ(target.Bytes(), "untouched");
    ExpectNoMoreCallbacks();
  }
  EXPECT_FALSE(redirect_followed_);
}

TEST_F(HttpClientTest, RefusalKeepsTheLastErrorAndLaterRequestsStillGetTheirCallback) {
  MemoryStream target;
  client_->Download(Url("/status/404"), target);
  ASSERT_TRUE(loop_.Run());
  // The worker has ended or is ending: from now on requests run on this thread.
  client_->Download("", target);
  ASSERT_TRUE(loop_.Run());
  client_->Download(Url("/body/10"), target);
  ASSERT_TRUE(loop_.Run());
  // The second entry repeats the 404 because the refused empty address sets no text and the
  // earlier one is still there.
  EXPECT_EQ(events_, (std::vector<std::string>{"failure: HTTP/1.1 404 Not Found",
                                                "failure: HTTP/1.1 404 Not Found", "complete"}));
  // The stream was still at position 0 after both failures, so the ten bytes are all it holds.
  EXPECT_EQ(target.Bytes(), Pattern(10));
  ExpectNoMoreCallbacks();
}

TEST_F(HttpClientTest, RequestInsideOnCompleteRunsOnTheCallingThreadAndCompletesFirst) {
  MemoryStream first;
  MemoryStream second;
  bool second_on_main_thread = false;
  client_->OnComplete = [&] {
    // The same handler serves both requests. The list is empty only for the first, which keeps the
    // nested completion from starting a third download.
    if (events_.empty()) {
      events_.push_back("first complete");
      client_->OnProgress = [&](THTTPClient&, std::int64_t, std::int64_t) {
        second_on_main_thread = loop_.IsMainThread();
      };
      // This call blocks until the nested transfer is over and its OnComplete has run, which is
      // why "second complete" is recorded before "second returned".
      client_->Download(Url("/body/70000"), second);
      events_.push_back("second returned");
      // Only the outer completion ends the loop, so Run returns after both requests.
      loop_.Terminate();
    } else {
      events_.push_back("second complete");
    }
  };
  client_->Download(Url("/body/5"), first);
  ASSERT_TRUE(loop_.Run());
  EXPECT_EQ(events_,
            (std::vector<std::string>{"first complete", "second complete", "second returned"}));
  EXPECT_EQ(second.Bytes(), Pattern(70000));
  EXPECT_TRUE(second_on_main_thread);
  ExpectNoMoreCallbacks();
}

TEST_F(HttpClientTest, FailuresInsideOnCompleteArriveOneEachAfterItReturns) {
  MemoryStream first;
  MemoryStream second;
  // This handler does not terminate the loop; the failures that follow it do, through Log.
  client_->OnComplete = [&] {
    events_.push_back("first complete begins");
    client_->Download(Url("/status/404"), second);
    client_->Download(Url("/status/500"), second);
    events_.push_back("first complete ends");
  };
  client_->Download(Url("/body/5"), first);
  // Each failure ends one Run, so two calls are needed to receive both.
  ASSERT_TRUE(loop_.Run());
  ASSERT_TRUE(loop_.Run());
  ExpectNoMoreCallbacks();
  // Both entries name the 500: the text is read when OnFailure arrives, and by then the second
  // request has replaced the 404.
  EXPECT_EQ(events_, (std::vector<std::string>{"first complete begins", "first complete ends",
                                                "failure: HTTP/1.1 500 Internal Server Error",
                                                "failure: HTTP/1.1 500 Internal Server Error"}));
}

TEST_F(HttpClientTest, DownloadAndBufferSizesAreIgnoredWhileATransferRuns) {
  MemoryStream first;
  MemoryStream second;
  client_->Download(Url("/gated"), first);
  // Without this wait the next calls could come before the transfer has begun and would not test a
  // running one.
  gated_.WaitUntilEntered();

  // The request is dropped silently: no callback comes for it, as the single "complete" shows, and
  // its stream stays empty.
  client_->Download(Url("/body/10"), second);
  client_->SetRecvBufferSize(1024);
  client_->SetSendBufferSize(1024);
  EXPECT_EQ(client_->RecvBufferSize(), 65536);
  EXPECT_EQ(client_->SendBufferSize(), 65536);

  std::this_thread::sleep_for(milliseconds(5));  // so the rate has time to measure
  OpenGate();
  ASSERT_TRUE(loop_.Run());
  ExpectNoMoreCallbacks();
  EXPECT_EQ(events_, std::vector<std::string>{"complete"});
  EXPECT_EQ(first.Bytes(), Pattern(2 * GatedBody::kPartSize));
  EXPECT_EQ(second.Size(), 0u);
  EXPECT_GT(client_->Speed(), 0);
  // The starting value is -1, so 0 proves that a notice arrived and that the last one reported
  // nothing left.
  EXPECT_EQ(owner_.last_time_left, 0);
  EXPECT_TRUE(owner_.on_main_thread);

  // The same call that was ignored during the transfer takes effect now.
  client_->SetRecvBufferSize(1024);
  EXPECT_EQ(client_->RecvBufferSize(), 1024);
}

// A transfer that receives nothing for the stall limit fails like any other
// failed request; one that keeps receiving, however slowly, is never cut off.
TEST_F(HttpClientTest, ATransferThatReceivesNothingFailsAfterTheStallLimit) {
  const SilentServer silent;
  struct Case {
    std::string url;
    std::string event;
  };
  // The first server never answers, the second stops after its headers, and the third sends a byte
  // every 0.4 s. The third runs for more than three times the limit and must still complete, so
  // the limit counts silence and not the total time.
  const Case cases[] = {
      {silent.Url("/package.qvr"), "failure: The transfer received nothing for 1 seconds"},
      {Url("/gated"), "failure: The transfer received nothing for 1 seconds"},  // headers, then nothing
      {Url("/slow"), "complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    events_.clear();
    NewClient();
    client_->SetStallLimit(std::chrono::seconds(1));
    MemoryStream target;
    client_->Download(c.url, target);
    // Ten seconds leave room for the slow body's 3.2 s but still end the test if the limit never
    // takes effect.
    ASSERT_TRUE(loop_.Run(std::chrono::seconds(10)));
    EXPECT_EQ(events_, std::vector<std::string>{c.event});
    if (c.event == "complete") {
      EXPECT_EQ(target.Bytes(), Pattern(8));
    }
    ExpectNoMoreCallbacks();
  }
}

TEST_F(HttpClientTest, DestroyingTheClientCutsOffARunningTransferWithoutCallbacks) {
  MemoryStream target;
  client_->Download(Url("/gated"), target);
  // Makes sure that the transfer is under way, with the server waiting at the gate.
  gated_.WaitUntilEntered();
  const auto start = std::chrono::steady_clock::now();
  // The gate is still closed, so the transfer cannot finish by itself; destruction has to abort
  // it. Five seconds is a generous bound that only tells an abort from an endless wait.
  client_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ExpectNoMoreCallbacks();
  EXPECT_TRUE(events_.empty());
}

// A certificate of its own makes the TLS server untrusted: the request must fail
// in the handshake, before the server sees it.
TEST(HttpsDownload, ServerWithAnUntrustedCertificateIsRefused) {
  const std::string key = ::testing::TempDir() + "vantrel_http_client_key.pem";
  const std::string certificate = ::testing::TempDir() + "vantrel_http_client_cert.pem";
  const std::string make_certificate =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
      " -out " + certificate + " 2>/dev/null";
  // Needs the openssl command line tool; where it is absent or fails, the test stops here.
  ASSERT_EQ(std::system(make_certificate.c_str()), 0);
  LoopbackHttpServer server(certificate, key);
  std::atomic<bool> served = false;
  server.Routes().Get("/", [&](const httplib::Request&, httplib::Response& response) {
    served = true;
    response.set_content("secret", "text/plain");
  });
  server.Start();

  MainThreadLoop loop;
  // The client is used without an owner here, so the owner's notices are optional.
  THTTPClient client(nullptr, loop);
  std::string outcome;
  // Both callbacks end the loop, so a wrongly accepted certificate shows up as the outcome
  // "complete" and not as a time-out.
  client.OnComplete = [&] {
    outcome = "complete";
    loop.Terminate();
  };
  client.OnFailure = [&] {
    outcome = client.ErrorText();
    loop.Terminate();
  };
  MemoryStream target;
  client.Download(server.Url("/"), target);
  ASSERT_TRUE(loop.Run());
  EXPECT_THAT(outcome, ::testing::HasSubstr("SSL certificate problem"));
  EXPECT_FALSE(served);
  EXPECT_EQ(target.Size(), 0u);
}

}  // namespace
}  // namespace vantrel
