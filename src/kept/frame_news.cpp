// The news of a frame read from the game before and after it.

#include "kept/frame_news.h"

#include "game/boundary.h"

FrameNews news_before(bool played) {
    FrameNews news;
    news.played         = played;
    news.state_before   = idx;
    news.curtain_before = frames_before_curtain();
    return news;
}

void news_after(FrameNews& news) {
    news.state_after   = idx;
    news.curtain_after = frames_before_curtain();
}
