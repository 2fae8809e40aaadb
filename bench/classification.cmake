# Classification over 20,000 generated documents of 2,000 features and 5 classes: RUN's preparation, a
# naive Bayes 10-fold validation and a kNN (k = 30) leave-one-out validation.
vx_benchmark(classification ClassificationBench.cpp LINK vx_classification)
