// The detail of the pictures: the finest set the picture in force needs on this screen, loaded on
// its own thread and given to the pictures between two frames.
#pragma once

// The pictures as finely drawn as the picture in force needs on this screen, loading from the
// first time it needs them, on their own thread (a set that cannot be had is asked for once in a
// run); until they are taken (take_finer_pictures) the frames draw from the pictures at their own
// size. A set needed while another loads is asked for once that one is taken.
void load_needed_detail();

// Between two frames, here on the loop's thread: the finer pictures, once loaded, given to the
// pictures all at once (a swap each), so no frame draws from half a set.
void take_finer_pictures();
