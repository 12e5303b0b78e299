// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakePlatform.h"
#include "HttpFixture.h"
#include "platform/HttpClient.h"
#include "scores/RankingRequest.h"
#include "util/ShiftJis.h"

#include <QElapsedTimer>
#include <QTest>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

RankingSubmission Sample()
{
    RankingSubmission s;
    s.kyokumei = "tokira_aiueo";
    s.name = "名無しさん";
    s.score = "83.125";
    s.comment = "a&pasuwa-do=x y+z";
    s.sokudo = "5.214";
    s.password = "pw=1";
    return s;
}

platform::HttpResult Fetch(const QString &url, int timeoutMs = 5000)
{
    platform::HttpClient client;
    QSignalSpy spy(&client, &platform::HttpClient::finished);
    client.Get(QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode), timeoutMs);
    EXPECT_TRUE(spy.wait(timeoutMs + 5000));
    EXPECT_EQ(spy.count(), 1);
    return spy.isEmpty() ? platform::HttpResult() : spy.takeFirst().at(0).value<platform::HttpResult>();
}

} // namespace

TEST(RankingRequest, EveryValueIsPercentEncodedFromItsShiftJisBytesInTheFixedKeyOrder)
{
    const QByteArray url = BuildRankingUrl("http://127.0.0.1:21226", Sample());
    EXPECT_EQ(url, "http://127.0.0.1:21226/morubo/tokra/ranking.cgi?mode=data_touroku&syurui=tokira"
                   "&kyokumei=tokira_aiueo"
                   "&name=%96%BC%96%B3%82%B5%82%B3%82%F1"
                   "&score=83.125"
                   "&comment=a%26pasuwa-do%3Dx%20y%2Bz"
                   "&sokudo=5.214"
                   "&pasuwa-do=pw%3D1");

    // Characters Shift-JIS lacks go as "?" like every other text the game writes.
    EXPECT_EQ(PercentEncodeShiftJis("\u00E9~-._%"), "%3F~-._%25");
    // The full-width tilde and the backslash stay distinct bytes.
    EXPECT_EQ(PercentEncodeShiftJis("\uFF5E\\"), "%81%60%5C");
}

TEST(RankingRequest, TheServerSettingGivesOnlySchemeHostAndPort)
{
    const QByteArray tail = "/morubo/tokra/ranking.cgi?mode=data_touroku&syurui=tokira&kyokumei=tokira_aiueo";
    EXPECT_TRUE(BuildRankingUrl("http://ranking.example.org", Sample()).startsWith("http://ranking.example.org" + tail));
    EXPECT_TRUE(BuildRankingUrl(" 127.0.0.1:8080 ", Sample()).startsWith("http://127.0.0.1:8080" + tail));
    EXPECT_TRUE(BuildRankingUrl("https://user:secret@example.org:444/old/path?x=1#top", Sample())
                    .startsWith("https://example.org:444" + tail));
    EXPECT_TRUE(BuildRankingUrl("http://[::1]:21226/", Sample()).startsWith("http://[::1]:21226" + tail));
    EXPECT_EQ(BuildRankingUrl("", Sample()), QByteArray());
    EXPECT_EQ(BuildRankingUrl("http://", Sample()), QByteArray());
}

TEST(RankingRequest, TheRequestLineOnTheWireIsExactlyTheBuiltUrl)
{
    HttpFixture server;
    RankingSubmission s = Sample();
    s.kyokumei = "疾鍵テスト";
    s.comment = "漢字 & = ％";
    const QByteArray url = BuildRankingUrl(server.Address(), s);
    const platform::HttpResult result = Fetch(QString::fromLatin1(url));
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(server.requestLines[0],
              "GET /morubo/tokra/ranking.cgi?mode=data_touroku&syurui=tokira"
              "&kyokumei=%8E%BE%8C%AE%83e%83X%83g"
              "&name=%96%BC%96%B3%82%B5%82%B3%82%F1&score=83.125"
              "&comment=%8A%BF%8E%9A%20%26%20%3D%20%81%93"
              "&sokudo=5.214&pasuwa-do=pw%3D1 HTTP/1.1");
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(result.Text(), "ok");
}

TEST(RankingRequest, AnAnswerCountsOnlyWhenItArrivedAndHoldsNoLowerCaseError)
{
    HttpFixture server;
    const QString url = server.Address() + "/x";
    auto accepted = [&](int status, const QByteArray &body) {
        server.status = status;
        server.body = body;
        return RankingAccepted(Fetch(url));
    };
    EXPECT_TRUE(accepted(200, "registered"));
    EXPECT_TRUE(accepted(200, "ERROR? Error! no problem"));
    EXPECT_FALSE(accepted(200, "internal error"));
    EXPECT_FALSE(accepted(200, "terrors"));
    EXPECT_FALSE(accepted(200, ""));
    EXPECT_FALSE(accepted(500, "fine"));
    EXPECT_FALSE(accepted(404, "Not Found"));

    server.behaviour = HttpFixture::Behaviour::HangUp;
    const platform::HttpResult hungUp = Fetch(url);
    EXPECT_FALSE(hungUp.received);
    EXPECT_FALSE(RankingAccepted(hungUp));

    const platform::HttpResult refused = Fetch(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()));
    EXPECT_FALSE(refused.received);
    EXPECT_FALSE(refused.failure.isEmpty());
    EXPECT_FALSE(RankingAccepted(refused));

    const platform::HttpResult noHost = Fetch(QString());
    EXPECT_FALSE(noHost.received);
    EXPECT_FALSE(RankingAccepted(noHost));
}

TEST(RankingRequest, OnlyAnHttpOrHttpsAddressCanBeSetAsTheServer)
{
    for (const char *good : {"http://127.0.0.1:21226", "https://ranking.example", "HTTP://host:8080/"})
        EXPECT_TRUE(IsRankingServerAddress(good)) << good;
    for (const char *bad : {"ranking.example:80", "ftp://ranking.example", "http://", "http://user:pw@host",
                            "http://host/morubo/tokra/ranking.cgi", "http://host?x=1", "http://ho st"})
        EXPECT_FALSE(IsRankingServerAddress(bad)) << bad;
}

TEST(RankingRequest, AFailureIsToldInOneLineAnHtmlErrorPageByItsStatusAlone)
{
    platform::HttpResult result;
    result.received = true;
    result.status = 200;
    result.body = "ok: stored";
    EXPECT_EQ(RankingFailureReason(result, "http://h"), "");
    result.body = "error: " + QByteArray(300, 'x') + "\nmore";
    const QString refused = RankingFailureReason(result, "http://h");
    EXPECT_TRUE(refused.startsWith("ランキングサーバーが受け付けませんでした：error: xxx"));
    EXPECT_FALSE(refused.contains('\n') || refused.contains("more"));
    EXPECT_LE(refused.size(), 160);

    result.status = 404;
    result.contentType = "text/html; charset=utf-8";
    result.body = "<html><body>Not Found</body></html>";
    EXPECT_EQ(RankingFailureReason(result, "http://h"), "ランキングサーバーがHTTPエラー 404 を返しました");
}

TEST(RankingRequest, TheServersKnownRefusalsAreToldInJapaneseAndOthersAsTheServerSaidThem)
{
    platform::HttpResult result;
    result.received = true;
    result.contentType = "text/plain; charset=utf-8";
    const QString refused = "ランキングサーバーが受け付けませんでした：";
    const struct {
        int status;
        QByteArray body;
        QString told;
    } cases[] = {
        {409, "error: this name is already registered for this text with another password\r\n",
         refused + "この名前はこの文章に別のパスワードで登録されています"},
        {429, "error: too many submissions from your address; try again in a minute",
         refused + "このアドレスからの送信が多すぎます。1分ほど待ってから送り直してください"},
        {429, "error: too many new texts from your address today; try again tomorrow",
         refused + "このアドレスから今日登録できる新しい文章の数を超えました。明日また送ってください"},
        {400, "error: name must be 1 to 9 characters", refused + "名前は1～9文字にしてください"},
        {400, "error: kyokumei is blank", refused + "文章の登録名が空白だけです"},
        {400, "error: missing key sokudo", refused + "ランキングサーバーがこのゲームの送信を読めませんでした（ゲームとサーバーの版が合っていないかもしれません）"},
        {200, "error: comment must be 1 to 20 characters", refused + "コメントは1～20文字にしてください"},
        {400, "error: a refusal of a newer server", "ランキングサーバーがHTTPエラー 400 を返しました：error: a refusal of a newer server"},
        {400, "error: name must be 1 to 9 characters and more", "ランキングサーバーがHTTPエラー 400 を返しました：error: name must be 1 to 9 characters and more"},
    };
    for (const auto &c : cases) {
        result.status = c.status;
        result.body = c.body;
        EXPECT_EQ(RankingFailureReason(result, "http://h"), c.told) << c.body.toStdString();
    }
}

TEST(HttpClient, DecodesTheNamedCharsetOrShiftJisAndGivesUpAtTheDeadline)
{
    HttpFixture server;
    const QString url = server.Address() + "/x";
    server.body = QString("登録しました").toUtf8();
    server.contentType = "text/plain; charset=UTF-8";
    EXPECT_EQ(Fetch(url).Text(), "登録しました");
    server.body = Functions::ToShiftJis("登録しました");
    server.contentType = "text/plain";
    EXPECT_EQ(Fetch(url).Text(), "登録しました");

    // An HTTP error status still hands over its status and body.
    for (const int status : {400, 403, 404, 413, 500, 503}) {
        server.status = status;
        server.body = "error: refused";
        const platform::HttpResult refused = Fetch(url);
        EXPECT_TRUE(refused.received) << status;
        EXPECT_EQ(refused.status, status);
        EXPECT_EQ(refused.body, "error: refused");
        EXPECT_FALSE(refused.Succeeded());
    }

    server.behaviour = HttpFixture::Behaviour::NeverAnswer;
    QElapsedTimer timer;
    timer.start();
    const platform::HttpResult silent = Fetch(url, 300);
    EXPECT_TRUE(silent.timedOut);
    EXPECT_FALSE(silent.received);
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_LT(timer.elapsed(), 4000);

    // A new request drops the one in flight without a signal for it.
    platform::HttpClient client;
    QSignalSpy spy(&client, &platform::HttpClient::finished);
    client.Get(QUrl(url), 200);
    server.behaviour = HttpFixture::Behaviour::Answer;
    server.status = 200;
    server.body = "second";
    client.Get(QUrl(url), 5000);
    ASSERT_TRUE(spy.wait(5000));
    QTest::qWait(400);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<platform::HttpResult>().body, "second");
}

TEST(HttpClient, AnAnswerLongerThanTheClientReadsIsABrokenTransfer)
{
    HttpFixture server;
    const QString url = server.Address() + "/x";
    using Behaviour = HttpFixture::Behaviour;
    for (const Behaviour endless : {Behaviour::EndlessBody, Behaviour::EndlessChunks}) {
        server.behaviour = endless;
        server.endlessBytes = 0;
        const platform::HttpResult cut = Fetch(url, 4000);
        EXPECT_FALSE(cut.received);
        EXPECT_FALSE(cut.timedOut) << "given up on at once, not read until the deadline";
        EXPECT_FALSE(cut.failure.isEmpty());
        // What the kernel buffers took before the client went away, no more.
        EXPECT_LT(server.endlessBytes, 32 << 20);
    }

    server.behaviour = Behaviour::Answer;
    server.body = QByteArray(platform::HttpClient::MaxBodyBytes, 'k');
    EXPECT_EQ(Fetch(url).body, server.body);
    server.body += 'k';
    const platform::HttpResult tooLong = Fetch(url);
    EXPECT_FALSE(tooLong.received);
    EXPECT_FALSE(RankingAccepted(tooLong));
}
