# Sources of src/notebook/, relative to src/.
